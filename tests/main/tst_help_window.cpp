// The help window: opened at a topic by the settings object's Help, F1 in a
// window with a topic, and Back, Forward and Contents.
#include "MainFixtures.h"
#include "WorkbenchFixtures.h"
#include "main/fmHelp.h"
#include "main/uHelpPages.h"
#include "uGuiTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

namespace {

class HelpWindowTest : public WorkbenchTest
{
protected:
    // The base set-up runs first and the library is on disk before the settings object opens, so
    // both tests start with the same wheels to load.
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        writeLibrary(TestWheels());
        config = openWorkbench();
    }
    std::unique_ptr<tConfigdata> config;
};

QTextBrowser& browserOf(THelpForm& form)
{
    // The lookup goes by object name, so the browser inside the form has to keep the name tbHelp.
    return *form.findChild<QTextBrowser*>(QStringLiteral("tbHelp"));
}

} // namespace

TEST_F(HelpWindowTest, OpensAtTheTopicAndGoesBackForwardAndToTheContents)
{
    ASSERT_TRUE(config->HelpAvailable());
    tHelpDesk desk(*config);
    config->Help(10150);
    THelpForm& form = desk.Window();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Topic(), 10150);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Wheel Nova Help - Test drive"));
    EXPECT_TRUE(browserOf(form).toPlainText().contains(QStringLiteral("1-4# 2-3# 1-4#+1B")));

    // Following a page directly in the browser has to update Topic() as well as the browser's own
    // trail. The trail is then 10150, 10200, which is what Back and Forward step through below.
    browserOf(form).setSource(QUrl(QStringLiteral("10200.html")));
    EXPECT_EQ(form.Topic(), 10200);
    auto* back = form.findChild<QToolButton*>(QStringLiteral("btnBack"));
    auto* forward = form.findChild<QToolButton*>(QStringLiteral("btnForward"));
    ASSERT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(form.Topic(), 10150);
    ASSERT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(form.Topic(), 10200);
    form.findChild<QToolButton*>(QStringLiteral("btnContents"))->click();
    EXPECT_EQ(form.Topic(), kHelpContents);

    // Topic 0 and a number without a page both end at the contents page.
    config->Help(0);
    EXPECT_EQ(form.Topic(), kHelpContents);
    config->Help(10999);
    EXPECT_EQ(form.Topic(), kHelpContents);
}

TEST_F(HelpWindowTest, F1InAWindowWithATopicOpensItsPage)
{
    tHelpDesk desk(*config);
    QWidget dialog;
    // The topic sits on the window while the key goes to the line edit inside it, so F1 has to
    // look upwards from the focused widget to its window.
    dialog.setProperty("helpContext", 10125);
    auto* box = new QLineEdit(&dialog);
    dialog.show();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_EQ(desk.Window().Topic(), 10125);

    // Without a topic F1 is left to the window.
    QLineEdit plain;
    plain.show();
    // Moving the help window to 10210 first makes a wrong reaction visible: if F1 in the plain
    // window opened any page, the topic would change.
    config->Help(10210);
    QTest::keyClick(&plain, Qt::Key_F1);
    EXPECT_EQ(desk.Window().Topic(), 10210);
}
