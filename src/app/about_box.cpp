/*
 * Builds a fixed-size dialog of labels placed by hand over a stretched picture. Coordinates are
 * written in twips and converted by ui::twips; two local helpers make the labels and their fonts,
 * and the single button ends the dialog through accept.
 */
#include "app/about_box.h"

#include "app/pictures.h"
#include "app/version.h"
#include "ui/fields.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace app {

namespace {
QLabel* label(QWidget* parent, const char16_t* name, int x, int y, int w, int h, const QFont& font) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf16(name));
    l->setGeometry(ui::twips(x), ui::twips(y), ui::twips(w), ui::twips(h));
    l->setFont(font);
    return l;
}
// The bytes are decoded as UTF-8, so the narrow literals passed in must be compiled as UTF-8, or
// the Chinese family names won't match an installed font.
QFont fontOf(const char* family, int points, bool bold) {
    QFont f(QString::fromUtf8(family));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}
} // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm關於系統"));
    setWindowTitle(QStringLiteral("關於本系統"));
    setFixedSize(ui::twips(5595), ui::twips(4695));

    // Made before the other children, because Qt draws later siblings on top: created last, the
    // picture would cover the texts and the button.
    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("Picture1"));
    back->setGeometry(0, 0, width(), height());
    back->setPixmap(loadPicture(QStringLiteral("關於系統.jpg")));
    back->setScaledContents(true);

    label(this, u"lblVER", 4020, 840, 630 + 400, 240, fontOf("新細明體", 12, false))
        ->setText(QStringLiteral("Vorq_W"));
    auto* caption = label(this, u"Label1", 3360, 2400, 600, 240, fontOf("新細明體", 12, true));
    caption->setText(QStringLiteral("版本:"));
    caption->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    auto* number = label(this, u"lbl版本號碼", 4080, 2400, 1200, 285, fontOf("Arial", 12, true));
    number->setText(versionNumber());
    number->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Frame1"));
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rule->setGeometry(ui::twips(60), ui::twips(2820), ui::twips(5415), ui::twips(75));

    auto* notice = label(this, u"lbl警告內容", 180, 3000, 5265, 1095, fontOf("細明體", 9, false));
    // The text brings its own line breaks; wrapping acts only on a line wider than the box.
    notice->setWordWrap(true);
    notice->setText(QStringLiteral("警告：本電腦程式受著作權法及國際條約之保護。\n"
                                   "未經授權而複製或散佈本程式之全部或部分，\n"
                                   "將負擔民事及刑事責任，\n"
                                   "並將在法律許可範圍內受到追訴。"));

    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(ui::twips(4320), ui::twips(4200), ui::twips(1140), ui::twips(375));
    // Enter presses this button, and Escape closes the dialog through QDialog's own handling.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    ui::CenterForm(this);
}

} // namespace app
