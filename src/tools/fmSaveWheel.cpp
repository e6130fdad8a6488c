/*
 * Lets the user give a wheel its description and save it. The form holds no naming rules of its
 * own: edits go to naming_, and the text or caption that comes back is put into the widgets.
 * Saving ends in accept(), while leaving without saving emits rejected, which is passed on to
 * naming_. The wheel and naming_ are held by reference and must outlive the form.
 */
#include "tools/fmSaveWheel.h"

#include "engine/BaseWheel.h"
#include "platform/uPrompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The ok flag separates Cancel from an empty answer: an accepted empty line comes back as an empty
// string, a cancelled box as nullopt.
std::optional<QString> askWithInputBox(QWidget* parent, const QString& title, const QString& prompt,
                                       const QString& current)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, current, &ok);
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

QPushButton* button(const QString& text, const QString& name, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

} // namespace

tSaveWheelForm::tSaveWheelForm(tWheel& wheel, tSaveWheelNaming& naming, tAskPattern askPattern,
                               QWidget* parent)
    : QDialog(parent), wheel_(wheel), naming_(naming), askPattern_(std::move(askPattern))
{
    setObjectName(QStringLiteral("tSaveWheelForm"));
    setWindowTitle(QStringLiteral("Save Wheel"));
    // The member is tested because the parameter has been moved from. A caller that passes no
    // function gets the input box.
    if (!askPattern_)
        askPattern_ = [this](const QString& title, const QString& prompt, const QString& current) {
            return askWithInputBox(this, title, prompt, current);
        };
    auto* label = new QLabel(QStringLiteral("Reference Description (Optional)"), this);
    label->setObjectName(QStringLiteral("lbDescription"));
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("edDescription"));
    description_->setToolTip(
        QStringLiteral("Reference description show in headings throughout the program and "
                       "in printed reports and in the saved wheels grid."));
    autoName_ = new QCheckBox(this);
    autoName_->setObjectName(QStringLiteral("cbxAutoName"));
    autoName_->setToolTip(QStringLiteral("Check to have auto-generated description inserted above."));
    auto* saveButton =
        button(QStringLiteral("Save"), QStringLiteral("BtnSave"), QStringLiteral("Save this wheel."), this);
    saveButton->setDefault(true);
    auto* pattern = button(QStringLiteral("Change Pattern"), QStringLiteral("btnChangePattern"), {}, this);
    auto* cancel = button(QStringLiteral("Don't Save"), QStringLiteral("btnCancel"),
                          QStringLiteral("Cancel saving this wheel."), this);

    // Set before toggled is connected, so the starting state does not count as a switch by the
    // user and does not call SetAutoName.
    autoName_->setChecked(naming_.AutoName());
    description_->setText(naming_.Open());
    autoName_->setText(naming_.CheckBoxCaption());
    connect(autoName_, &QCheckBox::toggled, this,
            [this](bool on) { description_->setText(naming_.SetAutoName(on)); });
    connect(saveButton, &QPushButton::clicked, this, &tSaveWheelForm::save);
    connect(pattern, &QPushButton::clicked, this, &tSaveWheelForm::changePattern);
    connect(cancel, &QPushButton::clicked, this, &tSaveWheelForm::dontSave);
    // Escape and the window's close button end in rejected too, so naming_ hears of them as it
    // does of the button.
    connect(this, &QDialog::rejected, this, [this] { naming_.DontSave(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(description_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(autoName_, 1);
    middle->addWidget(pattern);
    layout->addLayout(middle);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(440, sizeHint().height());
}

void tSaveWheelForm::save()
{
    const QString text = description_->text();
    // A number in the text that differs from the wheel's leads to a question. Renumbering has to
    // come before Save; after a No the text is still saved as typed.
    if (const std::optional<int> typed = naming_.OtherNumber(text))
        if (Prompts().AskYesNo(naming_.RenumberQuestion(*typed), kRenumberTitle))
            naming_.Renumber(*typed);
    naming_.Save(wheel_, text);
    accept();
}

void tSaveWheelForm::changePattern()
{
    const std::optional<QString> answer =
        askPattern_(kChangePatternTitle, kChangePatternPrompt, naming_.Pattern());
    // Cancel leaves both pattern and description alone; an empty answer is still passed on.
    if (!answer)
        return;
    description_->setText(naming_.ChangePattern(*answer, description_->text()));
    autoName_->setText(naming_.CheckBoxCaption());
}

void tSaveWheelForm::dontSave()
{
    reject();
}
