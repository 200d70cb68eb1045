#pragma once
// The number conventions of a Qt locale. The C/POSIX locale means the
// reference conventions.

#include "report/number_format.h"

#include <QLocale>

namespace kolom {

NumberStyle numberStyleFrom(const QLocale& locale);

} // namespace kolom
