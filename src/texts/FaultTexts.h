#pragma once
// Why a calculation stopped, in the Russian of the pages beyond the first (the chart's line, the
// route page's, the printed plan's, kavinor-route's note): "недопустимая операция", "деление на
// ноль", "переполнение", "не хватило памяти", "«35°27» — не число", "«2.5» — не целое число".
// The first page's exception box and the batch tool keep the message as raised; a failure with
// a message of the calculator's own (already in Russian) reads that message in «».

#include <string>
#include <string_view>

#include "platform/Exceptions.h"

namespace kavinor {

std::string FaultText(const Exception& fault);

// A report of the first page's mathematics functions ("log: SING error", MathFunctions.h) as the
// pages beyond the first say it: "Первая страница: функция log — особая точка"; "аргумент вне
// области определения" for DOMAIN, "переполнение" for OVERFLOW.
std::string FirstPageNoticeText(std::string_view notice);

}  // namespace kavinor
