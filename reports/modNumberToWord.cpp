#include "modNumberToWord.h"

namespace modNumberToWord {

QString NumberToWords(QString, bool, bool, QString, QString, QString)
{
    return {};
}

}  // namespace modNumberToWord
