/*
 * Shows three groups of radio buttons and moves their choices to and from the stored settings row.
 * The constructor numbers the buttons of each group from 0, and those ids are the option numbers
 * that SystemOption, PrinterOption, EnvelopeOption and SettingsOfOptions exchange for stored
 * codes. The row is read at the first activation rather than during construction, so a read error
 * appears over a dialog already on screen. Confirming writes the checked ids back, and cancelling
 * writes nothing.
 */
#include "mailing/bulk_mail_settings.h"

#include "db/db.h"
#include "mailing/bulk_mail_store.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace mailing {

namespace {
// Takes twips, 1440 to the inch, so the layout numbers below are not pixels.
QRect settingsRect(int left, int top, int width, int height) {
    return {ui::twips(left), ui::twips(top), ui::twips(width), ui::twips(height)};
}
// The parent owns the label. The colour goes into WindowText, the palette role a QLabel draws its
// text with.
QLabel* settingsCaption(QWidget* parent, int index, const QString& text, const QColor& colour, double points, bool bold,
                const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(ui::arrayName(QStringLiteral("Label1"), index));
    QFont f(QStringLiteral("新細明體"));
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setGeometry(r);
    return l;
}
} // namespace

BulkMailSettingsDialog::BulkMailSettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm大宗郵件明細_設定"));
    setWindowTitle(QStringLiteral("設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    setFont(font);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(settingsRect(120, 120, 8160, 4320));
    const QColor purple(128, 0, 128), blue(0, 0, 255);
    settingsCaption(frame, 1, QStringLiteral("標籤設定"), purple, 14.25, true, settingsRect(240, 180, 2400, 360));
    settingsCaption(frame, 0, QStringLiteral("作業系統："), blue, 12, false, settingsRect(480, 660, 2000, 300));
    settingsCaption(frame, 5, QStringLiteral("印表機型號："), blue, 12, false, settingsRect(480, 1500, 2000, 300));
    settingsCaption(frame, 2, QStringLiteral("信封設定"), purple, 14.25, true, settingsRect(240, 3000, 2400, 360));

    QFont bold = font;
    bold.setBold(true);
    // captions and places run in parallel, so both lists need the same length. All the radio
    // buttons share one parent frame, where Qt would treat them as a single exclusive set; the
    // QButtonGroup is what lets each of the three questions keep its own answer.
    auto group = [&](const QString& name, const QStringList& captions, const QList<QRect>& places) {
        auto* g = new QButtonGroup(this);
        g->setObjectName(name);
        for (int i = 0; i < captions.size(); ++i) {
            auto* b = new QRadioButton(captions[i], frame);
            b->setObjectName(ui::arrayName(name, i));
            b->setFont(bold);
            b->setGeometry(places[i]);
            // The id is the position in captions, so reordering the captions changes which code
            // gets stored.
            g->addButton(b, i);
        }
        // idClicked follows a click, not setChecked(), which is why LoadPrintSettings calls
        // colour() itself.
        connect(g, &QButtonGroup::idClicked, this, [this, g](int id) { colour(g, id); });
        return g;
    };
    system_ = group(QStringLiteral("sopt作業系統"), {QStringLiteral("Windows 98"), QStringLiteral("Windows 2000"), QStringLiteral("Windows XP")},
                    {settingsRect(480, 1020, 2400, 375), settingsRect(2880, 1020, 2600, 375), settingsRect(5520, 1020, 2400, 375)});
    printer_ = group(QStringLiteral("sopt印表機型號"),
                     {QStringLiteral("LQ-570"), QStringLiteral("LQ-670"), QStringLiteral("富士通 DL-1250"), QStringLiteral("噴墨、雷射")},
                     {settingsRect(480, 1860, 2400, 375), settingsRect(2880, 1860, 2600, 375), settingsRect(5520, 1860, 2500, 375),
                      settingsRect(480, 2340, 2000, 375)});
    envelope_ = group(QStringLiteral("sopt信封"), {QStringLiteral("噴墨、雷射"), QStringLiteral("中一刀")},
                      {settingsRect(480, 3540, 2400, 375), settingsRect(2880, 3540, 2000, 375)});

    auto* ok = new QPushButton(QStringLiteral("確 定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    ok->setGeometry(settingsRect(1500, 4620, 1395, 555));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    cancel->setGeometry(settingsRect(5400, 4620, 1395, 555));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] {
        SavePrintSettings();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(ui::twips(8400), ui::twips(5340));
    ui::installFormKeys(this);
    ui::CenterForm(this);
}

bool BulkMailSettingsDialog::event(QEvent* e) {
    // WindowActivate comes again whenever the dialog regains the focus. The flag keeps a later one
    // from overwriting unsaved choices, and it is cleared before the load because closing an error
    // box activates the dialog too.
    if (e->type() == QEvent::WindowActivate && FirstActivation) {
        FirstActivation = false;
        LoadPrintSettings();
    }
    return QDialog::event(e);
}

// Goes over the whole group, so the former choice turns grey as the new one turns blue. Buttons
// are compared by id, not by their place in buttons().
void BulkMailSettingsDialog::colour(QButtonGroup* group, int clicked) {
    for (QAbstractButton* b : group->buttons()) {
        QPalette p = b->palette();
        p.setColor(QPalette::WindowText, group->id(b) == clicked ? QColor(0, 0, 255) : QColor(128, 128, 128));
        // Both roles get the colour, so the caption shows it whichever of the two the style paints
        // with.
        p.setColor(QPalette::ButtonText, p.color(QPalette::WindowText));
        b->setPalette(p);
    }
}

void BulkMailSettingsDialog::LoadPrintSettings() {
    std::optional<MailPrintSettings> s;
    try {
        ui::BusyCursor busy;
        s = ReadMailPrintSettings();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("錯誤"), this);
        return;
    }
    // With no row the choices are 1, 0, 0, the same as for unknown codes. Stored codes "3", "2",
    // "1" give options 2, 1, 0.
    const int chosen[3] = {s ? SystemOption(s->作業系統) : 1, s ? PrinterOption(s->印表機型號) : 0,
                           s ? EnvelopeOption(s->信封) : 0};
    QButtonGroup* groups[3] = {system_, printer_, envelope_};
    for (int i = 0; i < 3; ++i) {
        // button() finds a button for each result, because the option functions return 0 to 2, 0
        // to 3 and 0 to 1, just the ids the constructor gave out.
        QAbstractButton* b = groups[i]->button(chosen[i]);
        b->setChecked(true);
        // Each pass moves the focus, so it ends on the chosen envelope option.
        b->setFocus();
        colour(groups[i], chosen[i]);
    }
}

void BulkMailSettingsDialog::SavePrintSettings() {
    try {
        ui::BusyCursor busy;
        // The reverse of loading: checked ids 2, 1, 0 are stored as "3", "2", "1".
        SaveMailPrintSettings(SettingsOfOptions(system_->checkedId(), printer_->checkedId(), envelope_->checkedId()));
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
    }
}

} // namespace mailing
