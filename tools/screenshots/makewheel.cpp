// The "Make a Wheel" window on the shipped libraries: asking for the cell,
// while it searches, when done, and done with a prize table that is not exact.
#include "uShots.h"

#include "make/fmMakeWheel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>

namespace {

// Lets the window work for ms, or until its job is done.
void runFor(TMakeWheelForm& form, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && !form.Job().Finished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    form.Poll();
}

tMakeRequest pick6(double tableSeconds)
{
    tMakeRequest request;
    request.cell = {6, 30, 3, 3};
    request.seconds = 60;
    request.threads = 2;
    request.tableSeconds = tableSeconds;
    return request;
}

} // namespace

void MakeWheelShots(tShooter& shooter)
{
    std::unique_ptr<tConfigdata> config = shooter.Machine().Open();
    {
        TMakeWheelForm ask(pick6(20), config->Catalogue(), config->DataDir(), true);
        shooter.Save(
            ask, QStringLiteral("make"), QStringLiteral("ask"),
            QStringLiteral("Make a wheel for...: the pick size, numbers, guarantee and time before Make"));
    }
    for (const bool exact : {true, false}) {
        TMakeWheelForm form(pick6(exact ? 20 : 0), config->Catalogue(), config->DataDir());
        form.show();
        runFor(form, 3000);
        if (exact)
            shooter.Save(form, QStringLiteral("make"), QStringLiteral("working"),
                         QStringLiteral("Make a Wheel for pick 6, 30 numbers, 3/3 while it searches"));
        form.findChild<QPushButton*>(QStringLiteral("btnStop"))->click();
        runFor(form, 60000);
        shooter.Save(form, QStringLiteral("make"),
                     exact ? QStringLiteral("done") : QStringLiteral("not-exact"),
                     exact ? QStringLiteral("Make a Wheel after Stop: the wheel checked, Save and Open Wheel")
                           : QStringLiteral("Make a Wheel whose prize table could not be computed in time"));
    }
}
