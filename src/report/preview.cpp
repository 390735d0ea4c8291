/*
 * Shows a finished document one page at a time in a modal dialog, with paging, zoom, printing and
 * PDF export. Buttons, shortcuts and the zoom box change page_ or zoom_ through showPage() and
 * setZoom(), and both end in render(), which draws the current page afresh as one picture.
 * Resizing redraws only when the zoom depends on the window. Printing and export work from the
 * document itself, so the zoom on screen does not affect them.
 */
#include "report/preview.h"

#include "office/desktop.h"
#include "report/output.h"
#include "ui/fields.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace report {

namespace {
// Push buttons in a QDialog are auto-default, so Enter could press one of them; that is switched
// off here. The parent owns the button returned.
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

PreviewWindow::PreviewWindow(Document doc, QWidget* parent, const QString& title)
    : QDialog(parent), doc_(std::move(doc)), title_(title) {
    setWindowTitle(title.isEmpty() ? QStringLiteral("預覽列印") : title);
    setModal(true);

    auto* first = button(this, "cmdFirst", QStringLiteral("|<"));
    auto* previous = button(this, "cmdPrevious", QStringLiteral("<"));
    auto* next = button(this, "cmdNext", QStringLiteral(">"));
    auto* last = button(this, "cmdLast", QStringLiteral(">|"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cboZoom"));
    // The item data is what setZoom() receives: 0 fits the whole page, a negative value fits the
    // width, and a positive one is a fixed factor (75% is 0.75).
    zoomBox_->addItem(QStringLiteral("整頁"), 0.0);
    zoomBox_->addItem(QStringLiteral("頁寬"), -1.0);
    for (int pct : {50, 75, 100, 150, 200})
        zoomBox_->addItem(QStringLiteral("%1%").arg(pct), pct / 100.0);
    // Selects 頁寬 in the box only; zoom_ is not set here, so its initial value has to mean the same
    // choice.
    zoomBox_->setCurrentIndex(1);
    auto* printButton = button(this, "cmdPrint", QStringLiteral("列印"));
    auto* pdfButton = button(this, "cmdPdf", QStringLiteral("存成 PDF"));
    auto* close = button(this, "cmdClose", QStringLiteral("關閉"));

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{first, previous, pageLabel_, next, last, zoomBox_})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(printButton);
    bar->addWidget(pdfButton);
    bar->addWidget(close);

    view_ = new QLabel;
    view_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pagesView"));
    // The scroll area takes ownership of the label, which was made without a parent. Being
    // resizable, the label fills the view and centres a small page, while a larger one brings
    // scroll bars.
    scroll_->setWidget(view_);
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    // Whole on the screen it opens on (title bar and panel left free), wide enough for an
    // upright page at full size.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    // With 1366 x 768 available, this gives 1000 x 688: the width meets its cap, the height gives
    // up 80 pixels.
    resize(qMin(1000, room.width() - 40), qMin(760, room.height() - 80));
    if (!parent) ui::CenterForm(this);

    connect(first, &QPushButton::clicked, this, [this] { showPage(1); });
    // No check for the first or last page is needed here or in the other handlers, since
    // showPage() clamps the number.
    connect(previous, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last, &QPushButton::clicked, this, [this] { showPage(pageCount()); });
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
    connect(printButton, &QPushButton::clicked, this, &PreviewWindow::print);
    connect(pdfButton, &QPushButton::clicked, this, &PreviewWindow::savePdfAsked);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showPage(page_ + 1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showPage(page_ - 1); });
    render();
}

// Keeps page_ 1-based and within the document: on page 5 of 5, asking for 6 stays at 5. The inner
// qMax keeps the upper bound at 1 for an empty document, as qBound needs a maximum no lower than
// its minimum.
void PreviewWindow::showPage(int page) {
    page_ = qBound(1, page, qMax(1, pageCount()));
    render();
}

void PreviewWindow::setZoom(double zoom) {
    zoom_ = zoom;
    render();
}

// Turns zoom_ into a real scale factor. Fixed zooms pass straight through; the two fitting modes
// are worked out from the current page's size, so pages of different sizes may get different
// factors.
double PreviewWindow::effectiveZoom() const {
    if (zoom_ > 0 || doc_.pages.isEmpty()) return zoom_ > 0 ? zoom_ : 1.0;
    const Page& p = doc_.pages[page_ - 1];
    const double dpi = logicalDpiX();
    // The room beside the vertical scroll bar, which a long page brings.
    const QSize room =
        scroll_->viewport()->size() - QSize(20 + scroll_->verticalScrollBar()->sizeHint().width(), 20);
    // Twips become screen pixels at full size: a page 12240 x 15840 at 96 dpi is 816 x 1056. In a
    // room of 980 x 600 the ratios are about 1.20 and 0.57, so fitting the width gives 1.20 and
    // the whole page 0.57.
    const double byWidth = room.width() / (p.width / 1440.0 * dpi);
    const double byHeight = room.height() / (p.height / 1440.0 * dpi);
    // The page width is never shrunk to a thumbnail: below half size it scrolls instead.
    return zoom_ < 0 ? qMax(0.5, byWidth) : qMax(0.1, qMin(byWidth, byHeight));
}

void PreviewWindow::render() {
    // An empty document reads as page 0 of 0, although page_ itself never drops below 1 in
    // showPage().
    pageLabel_->setText(QStringLiteral("第 %1 頁，共 %2 頁").arg(pageCount() ? page_ : 0).arg(pageCount()));
    if (doc_.pages.isEmpty()) {
        view_->setPixmap(QPixmap());
        return;
    }
    // Draws at the device's own pixels: 96 dpi at zoom 1.5 on a display ratio of 2 makes a 288 dpi
    // image. Setting the same ratio on the image below brings it back to its intended size on
    // screen, with the finer detail kept.
    const double dpi = logicalDpiX() * effectiveZoom() * devicePixelRatioF();
    QImage img = pageImage(doc_.pages[page_ - 1], dpi);
    img.setDevicePixelRatio(devicePixelRatioF());
    view_->setPixmap(QPixmap::fromImage(img));
}

void PreviewWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (zoom_ <= 0) render();
}

// The window's first resize comes before its page view has its size: fit again once shown.
void PreviewWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (zoom_ <= 0) render();
}

// Reports a failed write to the user here and returns false, so the exception does not escape into
// the button's slot and callers need no message of their own.
bool PreviewWindow::saveAsPdf(const QString& path) {
    try {
        writePdf(doc_, path, title_);
        return true;
    } catch (const std::exception& e) {
        ui::error(QString::fromStdString(e.what()), QStringLiteral("錯誤"), this);
        return false;
    }
}

QString PreviewWindow::proposedPdfName() const {
    // The report's title as the file's name, as the print dialog's printing to a file has it;
    // a number in it may hold a separator, which would name another folder.
    QString name = title_.trimmed();
    // A title such as "114/05" becomes "114_05.pdf". A blank title gives an empty name, and
    // savePdfAsked() then proposes just the folder.
    name.replace(u'/', u'_').replace(u'\\', u'_');
    return name.isEmpty() ? QString() : name + QStringLiteral(".pdf");
}

void PreviewWindow::savePdfAsked() {
    const QString name = proposedPdfName();
    const QString folder = office::defaultFolder();
    const QString proposed = name.isEmpty() ? folder : folder + u'/' + name;
    const QString path =
        ui::askSaveFileName(this, QStringLiteral("存成 PDF"), proposed, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    saveAsPdf(path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? path
                                                                         : path + QStringLiteral(".pdf"));
}

void PreviewWindow::print() {
    // The signal goes out only when printWithDialog() returns true.
    if (printWithDialog(doc_, this, title_)) emit printed();
}

} // namespace report
