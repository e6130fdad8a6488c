/*
 * Builds a splash window from a painted wheel picture on the left and a column of centred labels
 * on the right. The constructor sets up the colours, texts and layout but shows nothing.
 * ShowCentredOn then sizes, places and paints the window, so it is called once the area to cover
 * is known.
 */
#include "main/fmWelcome.h"

#include "main/uMainState.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kPicture = 150;

// A wheel drawn in the colours of the pick buttons.
QPixmap wheelPicture()
{
    QPixmap picture(kPicture, kPicture);
    // A new pixmap starts with undefined contents, so it is filled before anything is drawn on it.
    picture.fill(QColor(0x20, 0x30, 0x58));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kPicture / 2.0, kPicture / 2.0);
    painter.setPen(QPen(QColor(239, 201, 201), 4));
    painter.drawEllipse(centre, 55, 55);
    painter.setPen(QPen(Qt::yellow, 2));
    // Ten spokes at steps of 36 degrees close the circle; spoke 3, for example, points 108 degrees
    // clockwise from the top. The knobs reach 61 pixels from the centre, within the 75 available.
    for (int spoke = 0; spoke < 10; ++spoke) {
        // Translation and rotation add up on the painter, so each spoke starts again from the
        // saved state.
        painter.save();
        painter.translate(centre);
        painter.rotate(36 * spoke);
        painter.drawLine(QPointF(0, 0), QPointF(0, -55));
        painter.drawEllipse(QPointF(0, -55), 6, 6);
        painter.restore();
    }
    return picture;
}

QLabel* centredLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TWelcomeForm::TWelcomeForm(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("WelcomeForm"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imPicture"));
    picture->setPixmap(wheelPicture());
    auto* texts = new QVBoxLayout;
    QLabel* product = centredLabel(QStringLiteral("lbProduct"), QStringLiteral("Wheel Nova\u2122"), this);
    QFont big = product->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    product->setFont(big);
    texts->addWidget(product);
    texts->addWidget(centredLabel(QStringLiteral("lbTitle"), kApplicationTitle, this));
    texts->addWidget(centredLabel(QStringLiteral("lbVersion"),
                                  QStringLiteral("Version: ") + QStringLiteral(WNOVA_VERSION), this));
    texts->addWidget(
        centredLabel(QStringLiteral("lbReleased"), QStringLiteral("Released: 03/26/2024"), this));
    texts->addWidget(centredLabel(QStringLiteral("lbFolder"), programFolder.toLower(), this));
    texts->addWidget(
        centredLabel(QStringLiteral("lbInitializing"), QStringLiteral("Initializing . . ."), this));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(texts, 1);
    setMinimumWidth(460);
}

void TWelcomeForm::ShowCentredOn(const QRect& area)
{
    // The size must be settled first, because the move below subtracts half of it. A 460 by 200
    // window has its centre at (229, 99), so an area centred on (500, 400) puts its corner at
    // (271, 301).
    adjustSize();
    move(area.center() - rect().center());
    show();
    // Handles the pending paint now, so the window is drawn even if the caller goes on working
    // without returning to the event loop.
    QApplication::processEvents();
}
