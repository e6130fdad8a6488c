/*
 * Turns a library folder and an output folder into print window pictures and lists the written
 * files on standard output.
 */
#include "printwindows.h"

#include <QApplication>
#include <QTextStream>

// screenshots_print LIBRARYFOLDER OUTDIR
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    // The program's own name counts too, so two operands make three.
    if (args.size() != 3) {
        err << "usage: screenshots_print LIBRARYFOLDER OUTDIR" << Qt::endl;
        return 2;
    }
    QTextStream out(stdout);
    for (const QString& file : SavePrintWindowShots(args[1], args[2]))
        out << file << Qt::endl;
    return 0;
}
