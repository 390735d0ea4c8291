// Draws the program's pictures: the login and main-screen backgrounds, the about
// box, the group buttons, and a normal and a hover picture for every icon caption.
// Usage: zanthe_pictures <output folder>

#include "admin/catalogue.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// One colour per group, by the group's position in admin::groupNames(). main() indexes this array
// directly, so it must have at least as many entries as there are groups.
const QColor kGroupColours[8] = {{46, 110, 160}, {150, 84, 40}, {40, 128, 86}, {128, 52, 110},
                                 {70, 90, 150},  {120, 110, 40}, {160, 60, 60}, {80, 80, 80}};

// The size is in pixels, not points, so captions fit their fixed-size pictures whatever the screen
// resolution.
QFont captionFont(int pixels, bool bold = true) {
    QFont f(QStringLiteral("Noto Sans CJK TC"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// With no format given, Qt chooses it from the file name's extension. A failure is reported and
// returned but does not stop the program, so one run names every picture that could not be
// written.
bool save(const QImage& image, const QString& dir, const QString& name) {
    const QString path = QDir(dir).filePath(name);
    if (image.save(path, nullptr, 92)) return true;
    std::fprintf(stderr, "zanthe_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

QImage background(QSize size, QColor top, QColor bottom) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    return image;
}

// A sheet leaving a press: a few offset pages, drawn in outline.
void drawSheets(QPainter& p, QRect area, QColor colour) {
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        // All four pages have the same size, each 10 right of and 8 below the one before. In a 120
        // × 80 area they are 90 × 56: the first touches the top left corner, the last the bottom
        // right.
        QRect r = area.adjusted(i * 10, i * 8, -(3 - i) * 10, -(3 - i) * 8);
        p.setPen(QPen(colour.darker(110 + i * 10), 2));
        // Later pages are drawn over earlier ones and are more opaque, from 60 up to 150, so the
        // stack has a visible front.
        p.setBrush(QColor(255, 255, 255, 60 + i * 30));
        p.drawRoundedRect(r, 6, 6);
    }
}

QImage iconPicture(const QString& caption, QColor colour, bool hover) {
    QImage image(220, 40, QImage::Format_RGB32);
    // These pictures are saved as JPEG, which has no transparency, so the corners outside the
    // rounded button need a solid colour.
    image.fill(QColor(159, 207, 169));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = hover ? colour.lighter(135) : colour;
    QLinearGradient g(0, 0, 0, 40);
    g.setColorAt(0, face.lighter(125));
    g.setColorAt(1, face.darker(115));
    p.setBrush(g);
    p.setPen(QPen(hover ? QColor(255, 230, 120) : face.darker(140), hover ? 3 : 1.5));
    // The inset of 2 leaves room for the hover border: a pen 3 wide reaches 1.5 beyond the outline
    // and is not cut off.
    p.drawRoundedRect(QRectF(2, 2, 216, 36), 10, 10);
    p.setPen(Qt::white);
    p.setFont(captionFont(20));
    p.drawText(QRect(0, 0, 220, 40), Qt::AlignCenter, caption);
    return image;
}

// Draws on a transparent image, so the area around the disc stays see-through. That needs a format
// with alpha, which is why main() saves it as PNG. Only the first character of the group name is
// shown.
QImage groupButton(const QString& group, QColor colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(QPen(colour.darker(140), 1.5));
    p.drawEllipse(QRectF(1, 1, 30, 30));
    p.setPen(Qt::white);
    p.setFont(captionFont(18));
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, group.left(1));
    return image;
}

} // namespace

// Exits with 2 when the folder argument is missing, 1 when the folder or a picture could not be
// written, and 0 otherwise. The application object comes first because Qt needs it to draw text.
int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fputs("usage: zanthe_pictures <output folder>\n", stderr);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "zanthe_pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;

    {
        QImage login = background({480, 320}, QColor(36, 84, 132), QColor(142, 196, 214));
        QPainter p(&login);
        drawSheets(p, QRect(330, 30, 120, 80), QColor(230, 240, 250));
        p.setPen(Qt::white);
        p.setFont(captionFont(30));
        p.drawText(QRect(30, 26, 300, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zanthe"));
        p.setFont(captionFont(16, false));
        p.drawText(QRect(32, 70, 300, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("印刷業管理系統"));
        p.end();
        // `&=` evaluates the save every time, so an earlier failure is remembered without skipping
        // the pictures that follow.
        ok &= save(login, dir, QStringLiteral("登入畫面.jpg"));
    }
    {
        QImage main = background({445, 469}, QColor(198, 230, 204), QColor(120, 178, 136));
        QPainter p(&main);
        drawSheets(p, QRect(110, 120, 225, 170), QColor(60, 110, 80));
        p.setPen(QColor(40, 80, 56));
        p.setFont(captionFont(40));
        p.drawText(QRect(0, 320, 445, 60), Qt::AlignCenter, QStringLiteral("Zanthe"));
        p.setFont(captionFont(18, false));
        p.drawText(QRect(0, 380, 445, 30), Qt::AlignCenter, QStringLiteral("印刷業管理系統"));
        p.end();
        ok &= save(main, dir, QStringLiteral("主畫面.jpg"));
    }
    {
        QImage about = background({373, 313}, QColor(236, 242, 250), QColor(190, 210, 232));
        QPainter p(&about);
        drawSheets(p, QRect(30, 30, 150, 110), QColor(70, 100, 150));
        p.setPen(QColor(50, 70, 120));
        p.setFont(captionFont(26));
        p.drawText(QRect(190, 20, 170, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zanthe"));
        p.end();
        ok &= save(about, dir, QStringLiteral("關於系統.jpg"));
    }

    const QStringList& groups = admin::groupNames();
    for (int g = 0; g < groups.size(); ++g)
        ok &= save(groupButton(groups[g], kGroupColours[g]), dir, QStringLiteral("cmd") + groups[g] + ".png");

    QStringList done;
    for (const auto& e : admin::functionCatalogue()) {
        // Entries with a negative slot get no picture. A caption that occurs more than once is
        // drawn once, in the colour of its first entry's menu.
        if (e.slot < 0 || done.contains(e.caption)) continue;
        done << e.caption;
        // indexOf() gives -1 for a menu that is not among the groups, and qMax turns that into the
        // first colour.
        const QColor c = kGroupColours[qMax(0, int(groups.indexOf(e.menu)))];
        ok &= save(iconPicture(e.caption, c, false), dir, e.caption + "1.jpg");
        ok &= save(iconPicture(e.caption, c, true), dir, e.caption + "2.jpg");
    }
    // The exit button is drawn separately, in a grey of its own instead of a group colour.
    const QColor exit(110, 110, 110);
    ok &= save(iconPicture(admin::kExitCaption, exit, false), dir, admin::kExitCaption + "1.jpg");
    ok &= save(iconPicture(admin::kExitCaption, exit, true), dir, admin::kExitCaption + "2.jpg");
    return ok ? 0 : 1;
}
