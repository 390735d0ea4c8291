#pragma once
// Where a sheet's cells stand as its XML is read: a cell without a reference follows the
// one before it in its row, and a row without a number follows the row before it, as
// spreadsheet programs read them.
//   xlsxtest::CellPlace at;   … on <row>: at.row(attributes);  on <c>: ref = at.cell(attributes);

#include <QString>
#include <QXmlStreamAttributes>

namespace xlsxtest {

class CellPlace {
public:
    void row(const QXmlStreamAttributes& a) {
        row_ = a.hasAttribute(QLatin1String("r")) ? a.value(QLatin1String("r")).toInt() : row_ + 1;
        col_ = 0;
    }
    // The cell's reference ("B12").
    QString cell(const QXmlStreamAttributes& a) {
        if (a.hasAttribute(QLatin1String("r"))) {
            const QString ref = a.value(QLatin1String("r")).toString();
            int i = 0, col = 0;
            for (; i < ref.size() && ref[i].isLetter(); ++i)
                col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
            col_ = col;
            if (i < ref.size()) row_ = ref.mid(i).toInt();
            return ref;
        }
        ++col_;
        QString letters;
        for (int c = col_; c; c = (c - 1) / 26)
            letters.prepend(QChar(u'A' + (c - 1) % 26));
        return letters + QString::number(row_);
    }

private:
    int row_ = 0, col_ = 0; // 1-based; col_ the last cell's column, 0 before a row's first
};

} // namespace xlsxtest
