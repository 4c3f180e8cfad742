#pragma once

#include "ListingLayout.h"

#include <QDate>
#include <optional>

// What the ageing reports share: the working date of the request, which
// ages count to, and the age of each invoice.
namespace ovik::report_library {

// "dd-MMM-yyyy" with English month names whatever the locale, as the
// runtime sends LoginDate; an invalid date for any other text.
QDate ParseLoginDate(const QString& text);
// This thread's LoginDate; raises when it is missing or no date.
QDate RequireLoginDate();
// The days from the invoice's date to upTo, the times of day aside
// (negative for a later invoice); none without a date.
std::optional<qint64> AgeInDays(const QVariant& invoiceDate, const QDate& upTo);

// "Age Calculated Till:" and txtAgeUpTo in the page header, under the title.
void addAgeUpTo(Listing& l);

// The code behind an ageing report: the working date checked before the
// query is composed, shown in txtAgeUpTo on every fetch after the company
// name, and each row's age in txtAge.
class AgeingHooks : public ListingHooks {
public:
    AgeingHooks(QString ordering, QString dateColumn)
        : ListingHooks(std::move(ordering)), dateColumn_(std::move(dateColumn)) {}

    void initialize(rk::Report& report) override;
    void fetchData(rk::RunContext& ctx, bool eof) override;

protected:
    void fetchRow(rk::RunContext& ctx) override { showAge(ctx); }
    // The row's age as text into txtAge (empty without an invoice date); the text.
    QString showAge(rk::RunContext& ctx) const;
    const QDate& upTo() const { return upTo_; }

private:
    QString dateColumn_;
    QDate upTo_;
    QString upToText_;
};

}  // namespace ovik::report_library
