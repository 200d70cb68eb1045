/*
 * Translates a Qt locale into a NumberStyle, asking Qt for the symbols and measuring the group
 * size on a formatted number.
 */
#include "app/locale_style.h"

namespace kolom {

NumberStyle numberStyleFrom(const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return NumberStyle::reference();
    QLocale grouped = locale;
    // Clears options such as OmitGroupSeparator, which would leave the sample without separators.
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);

    NumberStyle s;
    s.decimalSymbol = grouped.decimalPoint().toStdString();
    s.groupingSymbol = grouped.groupSeparator().toStdString();
    s.minusSign = grouped.negativeSign().toStdString();
    s.leadingZero = true;
    s.negativeForm = NegativeForm::MinusBefore;

    // Qt gives no group size of its own: read the primary one off a rendering.
    const QString sample = grouped.toString(1234567890.0, 'f', 0);
    const QString sep = grouped.groupSeparator();
    const qsizetype last = sep.isEmpty() ? -1 : sample.lastIndexOf(sep);
    // "1,234,567,890" has 13 characters and its last separator at 9: 13 - 9 - 1 = 3.
    s.groupSize = last < 0 ? 0 : static_cast<int>(sample.size() - last - sep.size());
    if (s.decimalSymbol.empty())
        s.decimalSymbol = ".";
    if (s.minusSign.empty())
        s.minusSign = "-";
    return s;
}

} // namespace kolom
