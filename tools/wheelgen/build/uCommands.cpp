#include "uCommands.h"

#include "uBuild.h"
#include "uLibraries.h"
#include "uReport.h"

#include <QDir>

#include <csignal>
#include <iostream>
#include <thread>

#ifndef WHEELGEN_SOURCE_DIR
#define WHEELGEN_SOURCE_DIR "."
#endif

std::string DefaultLibrariesDir()
{
    return std::string(WHEELGEN_SOURCE_DIR) + "/resources/libraries";
}
std::string DefaultStoreDir()
{
    return std::string(WHEELGEN_SOURCE_DIR) + "/build/wheelgen-store";
}

namespace {

std::atomic<bool> gInterrupted = false;

void OnSignal(int)
{
    gInterrupted = true;
}

int Usage(const std::string& problem)
{
    std::cerr
        << "wheelgen build: " << problem << "\n"
        << "usage: wheelgen build [--hours H] [--threads T] [--cells FILTER] [--store DIR]\n"
           "                      [--libraries DIR] [--records DIR] [--starts DIR] [--first-seconds S]\n"
           "                      [--table-seconds S] [--table-threads T] [--max-draws D]\n"
           "                      [--first-round R] [--rounds R] [--series-only]\n";
    return 2;
}

} // namespace

int RunBuildCommand(int argc, char** argv)
{
    tBuildOptions options;
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    options.store = DefaultStoreDir();
    options.libraries = DefaultLibrariesDir();
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--series-only") {
                options.seriesOnly = true;
                continue;
            }
            if (i + 1 >= argc)
                return Usage("missing value of " + option);
            const std::string value = argv[++i];
            if (option == "--hours")
                options.hours = std::stod(value);
            else if (option == "--threads")
                options.threads = std::stoi(value);
            else if (option == "--cells")
                options.cells = value;
            else if (option == "--store")
                options.store = value;
            else if (option == "--libraries")
                options.libraries = value;
            else if (option == "--records")
                options.records = value;
            else if (option == "--starts")
                options.starts = value;
            else if (option == "--first-seconds")
                options.firstSeconds = std::stod(value);
            else if (option == "--table-seconds")
                options.tableSeconds = std::stod(value);
            else if (option == "--table-threads")
                options.tableThreads = std::stoi(value);
            else if (option == "--max-draws")
                options.maxDraws = std::stoull(value);
            else if (option == "--rounds")
                options.rounds = std::stoi(value);
            else if (option == "--first-round")
                options.firstRound = std::stoi(value);
            else
                return Usage("unknown option " + option);
        }
        tCellFilter{options.cells};
    } catch (const std::exception& error) {
        return Usage(error.what());
    }
    if (options.hours <= 0 || options.threads < 1 || options.firstSeconds <= 0 || options.tableSeconds <= 0 ||
        options.tableThreads < 1 || options.firstRound < 0 || options.rounds < 0)
        return Usage("hours, threads and seconds must be positive, rounds not negative");
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        RunBuild(options, gInterrupted);
    } catch (const std::exception& error) {
        std::cerr << "wheelgen build: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

int RunReportCommand(int argc, char** argv)
{
    std::string recordsDir = kDefaultRecordsDir;
    std::string librariesDir = DefaultLibrariesDir();
    std::string storeDir = DefaultStoreDir();
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc || (option != "--records" && option != "--libraries" && option != "--store")) {
            std::cerr << "usage: wheelgen report [--records DIR] [--libraries DIR] [--store DIR]\n";
            return 2;
        }
        const std::string value = argv[++i];
        (option == "--records" ? recordsDir : option == "--libraries" ? librariesDir : storeDir) = value;
    }
    try {
        const tRecords records = tRecords::Load(recordsDir);
        tShipped shipped;
        for (const auto& [cell, wheel] : ReadLibraries(librariesDir))
            shipped[{cell.pick, cell.numbers, cell.m, cell.n}] = static_cast<int>(wheel.tickets.size());
        std::optional<tStore> store;
        if (QDir(QString::fromStdString(storeDir)).exists())
            store.emplace(storeDir);
        std::cout << ReportText(MakeReport(CellList(records), records, shipped, store ? &*store : nullptr));
    } catch (const std::exception& error) {
        std::cerr << "wheelgen report: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
