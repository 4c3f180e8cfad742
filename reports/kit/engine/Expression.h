#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace rk {

// What an expression reads while it is evaluated.
class ExpressionScope {
public:
    virtual ~ExpressionScope() = default;
    // A column of the current row or a calculated field, by name in any
    // case; Empty when there is none.
    virtual QVariant field(const QString& name) const = 0;
    virtual int pageNumber() const = 0;
    virtual int pageCount() const = 0;
};

// A field's expression (a DataField beginning with "="): literals ("..."
// with doubled quotes, numbers, #date#), the operators ^, unary -, * /, \,
// Mod, + -, &, comparisons and Like, Not, And, Or, Xor (in that
// precedence), parentheses, names of columns and calculated fields,
// rpt.PageNumber, rpt.PageCount, Pages.Count, rpt.Fields("x")(.Value) and
// a fixed set of functions. Pure: nothing runs but the evaluation.
class Expression {
public:
    struct Node;
    Expression();
    ~Expression();
    Expression(const Expression&);
    Expression& operator=(const Expression&);

    // The text with or without its leading "="; a text that does not parse
    // gives an expression whose evaluation fails.
    static Expression parse(const QString& text);
    bool parsed() const { return error_.isEmpty(); }
    const QString& parseError() const { return error_; }
    bool usesPageNumber() const { return pageNumber_; }
    bool usesPageCount() const { return pageCount_; }

    // Raises KitError on a parse or evaluation failure (type mismatch,
    // division by zero, an unknown function, invalid use of Null).
    QVariant evaluate(const ExpressionScope& scope) const;

private:
    std::shared_ptr<const Node> root_;
    QString error_;
    bool pageNumber_ = false, pageCount_ = false;
};

}  // namespace rk
