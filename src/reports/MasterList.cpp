/*
 * Prints a series of master tables as one flat report. masterListRows reads the tables in turn and
 * turns each into a title row, a heading row, its value rows and a blank row, all in one
 * nine-column ReportData. masterListLayout supplies a single detail band in which heading and
 * value boxes lie on top of each other; a row fills either kind of column, so only one of them
 * shows text. masterListReport joins the two. The column names in kColumns and those the layout
 * binds must agree, or paginate throws ReportError.
 */
#include "reports/MasterList.h"

#include "company/CompanyInfo.h"
#include "core/Dates.h"
#include "db/CompanyConnection.h"
#include "db/Schema.h"

namespace reports {

namespace {

const char* const kTitle = "マスタ一覧";

QString u(const char* text) { return QString::fromUtf8(text); }

// Five heading columns come first, then four value columns; the padding in masterListRows counts
// on this split.
const QStringList kColumns = {QStringLiteral("見出し"),     QStringLiteral("見出し所属大"), QStringLiteral("見出しCode"),
                              QStringLiteral("見出し名称"), QStringLiteral("見出し設定年月日"), QStringLiteral("所属大"),
                              QStringLiteral("Code"),       QStringLiteral("名称"),         QStringLiteral("設定年月日")};

// The column grid: heading and value of 所属大, Code, the name and 設定年月日.
struct Column {
    const char* heading;
    const char* value;
    int left;
    int width;
};
const Column kGrid[4] = {
    {"見出し所属大", "所属大", 240, 900},
    {"見出しCode", "Code", 1200, 800},
    {"見出し名称", "名称", 2100, 4200},
    {"見出し設定年月日", "設定年月日", 6400, 1600},
};

// The name column of a master: the master's name without マスタ (自由マスタ1: 自由1).
QString nameColumnOf(const QString& table) {
    // The word is removed wherever it stands, so a digit after it survives. The result is also the
    // column name used in the SELECT.
    QString name = table;
    name.remove(u("マスタ"));
    return name;
}

}  // namespace

// These are the real table names: they go into the SQL and are the keys for tableDef, so they
// can't be reworded for print.
const QStringList& listedMasters() {
    static const QStringList masters = u(
        "社員区分マスタ,自由マスタ1,自由マスタ2,自由マスタ3,自由マスタ4,自由マスタ5,所属大マスタ,所属小マスタ,役職マスタ,"
        "職種マスタ,コースマスタ,異動事由マスタ,最終学歴マスタ,出身地マスタ,住宅区分マスタ,採用区分マスタ,性別マスタ,"
        "婚姻区分マスタ,世帯主区分マスタ,続柄マスタ,扶養マスタ,同居マスタ,障害マスタ,資格・免許マスタ,業務必要性マスタ")
                                             .split(QLatin1Char(','));
    return masters;
}

ReportLayout masterListLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("DataReportMasta");
    // The title label prints this in place of its "%i".
    layout.title = u(kTitle);

    Section reportHeader{QStringLiteral("Section4"), SectionKind::ReportHeader, 900, {}};
    reportHeader.controls.push_back(titleLabel(QStringLiteral("Label1"), 0, 0, 7000, 567));
    Section pageHeader{QStringLiteral("Section2"), SectionKind::PageHeader, 420, {}};
    pageHeader.controls.push_back(label(QStringLiteral("Label2"), 0, 0, 9000, 240, QStringLiteral("Label2"), Align::Right));
    pageHeader.controls.push_back(line(QStringLiteral("Line1"), 0, 300, 9000, 0));

    Section detail{QStringLiteral("Section1"), SectionKind::Detail, 270, {}};
    Control heading = textBox(QStringLiteral("Text1"), 0, 0, 9000, 240);
    heading.dataField = QStringLiteral("見出し");
    heading.font.bold = true;
    detail.controls.push_back(heading);
    // Text1 is the title box, so the pairs run from Text2 and Text3 (所属大) to Text8 and Text9
    // (設定年月日), the bold heading first.
    int n = 2;
    for (const Column& c : kGrid) {
        Control columnHeading = textBox(QStringLiteral("Text%1").arg(n++), c.left, 0, c.width, 240);
        columnHeading.dataField = u(c.heading);
        columnHeading.font.bold = true;
        detail.controls.push_back(columnHeading);
        Control value = textBox(QStringLiteral("Text%1").arg(n++), c.left, 0, c.width, 240);
        value.dataField = u(c.value);
        detail.controls.push_back(value);
    }

    Section pageFooter{QStringLiteral("Section3"), SectionKind::PageFooter, 840, {}};
    pageFooter.controls.push_back(label(QStringLiteral("Label3"), 4300, 585, 1440, 240, QStringLiteral("- %p -")));
    Section reportFooter{QStringLiteral("Section5"), SectionKind::ReportFooter, 0, {}};
    layout.sections = {reportHeader, pageHeader, detail, pageFooter, reportFooter};
    return layout;
}

ReportData masterListRows(db::CompanyConnection& connection) {
    const company::CompanyInfo company = company::readCompanyInfo(connection);
    ReportData data(kColumns);
    // Pads both halves with empty values, since addRow throws unless a row has exactly nine. A
    // lone title is followed by eight empty values; a value row starts with five. Nothing is cut,
    // so a heading list longer than five would push the values into the wrong columns.
    const auto row = [&data](const QVariantList& heading, const QVariantList& values) {
        QVariantList all = heading;
        while (all.size() < 5)
            all << QVariant();
        all += values;
        while (all.size() < kColumns.size())
            all << QVariant();
        data.addRow(all);
    };
    for (const QString& table : listedMasters()) {
        // The schema decides whether the table has a date column; without one, the column must
        // stay out of the SELECT and its heading stays empty.
        const db::TableDef& def = db::tableDef(table);
        const bool dated = def.position(u("設定年月日")) >= 0;
        // A section code means something only under its department, which prints first.
        const bool sections = table == u("所属小マスタ");
        QString nameColumn = nameColumnOf(table);
        QString title = table;
        QString nameHeading = nameColumn;
        if (table.startsWith(u("自由マスタ"))) {
            // Headed by the item's display name, "未設定" too; the table's own only without a name.
            const int item = table.right(1).toInt();
            // The last character is the item number, so 自由マスタ3 reads index 2. This works for
            // one-digit numbers only.
            const QString given = company.freeMasterNames[static_cast<size_t>(item - 1)];
            if (!given.isEmpty())
                title = nameHeading = given;
        }
        row({title}, {});
        row({QVariant(), sections ? QVariant(u("所属大")) : QVariant(), u("Code"), nameHeading,
             dated ? QVariant(u("設定年月日")) : QVariant()},
            {});
        // The names are put into the text because SQL can't bind identifiers. The CAST sorts 2
        // before 10, and the plain Code then orders codes of equal number, such as 1 and 01. For
        // 所属小マスタ the department is sorted the same way first.
        QSqlQuery q = connection.exec(
            QStringLiteral("SELECT %1Code, %2%3 FROM %4 ORDER BY %5CAST(Code AS INTEGER), Code")
                .arg(sections ? u("所属大, ") : QString(), nameColumn, dated ? u(", 設定年月日") : QString(), table,
                     sections ? u("CAST(所属大 AS INTEGER), 所属大, ") : QString()));
        while (q.next()) {
            // The index follows the optional columns of the SELECT: with a department, code and
            // name are at 1 and 2 and the date at 3; without one, they are at 0, 1 and 2.
            int i = 0;
            const QVariant department = sections ? q.value(i++) : QVariant();
            const QVariant code = q.value(i++);
            const QVariant name = q.value(i++);
            const QVariant since = dated ? QVariant(core::slashDate(core::dateFromSql(q.value(i)))) : QVariant();
            row({}, {department, code, name, since});
        }
        // Runs for a master without rows too, which then shows just its title and headings.
        row({}, {});
    }
    return data;
}

// The rows are read in full here, so the returned preview doesn't need the connection to draw its
// pages.
ReportPreview masterListReport(db::CompanyConnection& connection, const QString& companyName) {
    ReportPreview report(masterListLayout());
    report.setCaption(u(kTitle));
    report.setDataSource(masterListRows(connection));
    report.setLabelCaption(QStringLiteral("Section2"), QStringLiteral("Label2"), companyName);
    return report;
}

}  // namespace reports
