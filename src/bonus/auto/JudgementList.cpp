/*
 * Turns the stored judgement rows into a print preview whose headings depend on the recorded run.
 * The item list made first drives everything after it: the query's columns, the flags, and the
 * pairing of data fields with headings, so its order is the column order of the report. The rows
 * show the marks as stored, while the record and the name table only decide what stands above each
 * column.
 */
#include "bonus/auto/JudgementList.h"

#include "bonus/settings/CoefficientKinds.h"
#include "db/CompanyConnection.h"
#include "reports/DataReportSHyou02.h"

#include <QHash>
#include <QSqlQuery>

namespace bonus {

namespace {

// The marked items in the order of the list's columns 3 to 19: the judgement column and the entry
// of ItemProducedFlags; a kind's entry is set when the kind stands in KA or KB.
struct Item {
    QString column;
    int entry;
    // Null for the two base amounts and the pay coefficient, whose entries come from the run's
    // flags as recorded.
    const CoefficientKind* kind;
};

std::vector<Item> listItems() {
    std::vector<Item> items{{QStringLiteral("基礎額Ａ"), ItemProducedFlags::BaseAmountA, nullptr},
                            {QStringLiteral("基礎額Ｂ"), ItemProducedFlags::BaseAmountB, nullptr}};
    // Only the kinds kept below use up a number: the first takes entry 3, the next 4, even if
    // kinds between them are skipped.
    int entry = 3;
    for (const CoefficientKind& kind : coefficientKinds())
        if (kind.hasMark() && kind.source != KindSource::HandEntry)
            items.push_back({kind.run(), entry++, &kind});
    items.push_back({QStringLiteral("支給係数"), ItemProducedFlags::PayCoefficient, nullptr});
    return items;
}

// The display names of S係数名称設定 by the number of their code; the first row of a code counts.
QHash<qint64, QString> kindNames(db::CompanyConnection& cn) {
    QHash<qint64, QString> names;
    QSqlQuery q = cn.exec(QStringLiteral("SELECT Code, 係数名称 FROM S係数名称設定 ORDER BY ID"));
    // An insert would replace an earlier name, so the contains check is what lets the lowest ID
    // win. An empty name in that first row still holds the code, and the heading then falls back
    // to the column name.
    while (q.next())
        if (const std::optional<qint64> code = wholeNumber(q.value(0)); code && !names.contains(*code))
            names.insert(*code, db::fieldText(q, 1));
    return names;
}

}  // namespace

std::optional<reports::ReportPreview> judgementListReport(db::CompanyConnection& cn, const AutoInputRecord& record) {
    const std::vector<Item> items = listItems();
    QStringList columns;
    for (const Item& item : items)
        columns << QStringLiteral("j.") + item.column;
    // 出勤係数 is listed by the query as the stored list did, and shown by no column.
    columns.insert(columns.indexOf(QStringLiteral("j.社員区分係数")), QStringLiteral("j.出勤係数"));
    QSqlQuery q = cn.exec(QStringLiteral("SELECT j.社員Code, p.氏名, %1 FROM S実行自動入力判定 j "
                                         "INNER JOIN 履歴書テーブル p ON j.社員Code = p.社員Code "
                                         "ORDER BY CAST(j.社員Code AS INTEGER), j.社員Code, j.ID")
                              .arg(columns.join(QStringLiteral(", "))));
    reports::ReportData rows = reports::ReportData::fromQuery(q);
    if (rows.rowCount() == 0)
        return std::nullopt;

    // A copy, since the record is const and the entries of the kinds are filled in here.
    ItemProducedFlags flags = record.flags;
    for (const Item& item : items)
        if (item.kind && (record.kinds.inA(item.kind->code()) || record.kinds.inB(item.kind->code())))
            flags.set(item.entry);
    const QHash<qint64, QString> names = kindNames(cn);

    const QString detail = QStringLiteral("Section1");
    const QString pageHeader = QStringLiteral("Section2");
    const QString reportHeader = QStringLiteral("Section4");
    reports::ReportPreview report(reports::DataReportSHyou02());
    report.setCaption(QStringLiteral("自動入力判定"));
    report.setDataSource(std::move(rows));
    report.setDataField(detail, QStringLiteral("Text1"), QStringLiteral("社員Code"));
    report.setDataField(detail, QStringLiteral("Text2"), QStringLiteral("氏名"));
    report.setLabelCaption(pageHeader, QStringLiteral("Label1"), QStringLiteral("社員Code"));
    report.setLabelCaption(pageHeader, QStringLiteral("Label2"), QStringLiteral("氏名"));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        // With i = 0 the data go to Text3 and the heading to Label7; the label number runs four
        // ahead of the column throughout.
        const int column = 3 + static_cast<int>(i);
        report.setDataField(detail, QStringLiteral("Text%1").arg(column), item.column);
        QString heading;
        // An item the run did not produce gets an empty heading, but its data field stays bound.
        if (flags[item.entry]) {
            heading = item.column;
            if (item.kind) {
                const QString name = names.value(item.kind->number);
                if (!name.isEmpty())
                    heading = name + QStringLiteral("係数");
            }
        }
        if (item.entry == ItemProducedFlags::PayCoefficient && record.methodCode != QLatin1String("1"))
            heading.clear();
        report.setLabelCaption(pageHeader, QStringLiteral("Label%1").arg(column + 4), heading);
    }
    report.setLabelCaption(reportHeader, QStringLiteral("Label4"), QStringLiteral("自動入力判定"));
    report.setLabelCaption(reportHeader, QStringLiteral("Label6"),
                           QStringLiteral("◆%1／%2").arg(record.categoryName, record.basisName));
    return report;
}

}  // namespace bonus
