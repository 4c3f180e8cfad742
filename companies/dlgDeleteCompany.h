#pragma once

class QWidget;

namespace ovik::companies {

// Delete Company: the signed-in user's years in the company chooser; the
// one chosen goes after the question, unless someone is working in it.
void DeleteCompany(QWidget* parent);

}  // namespace ovik::companies
