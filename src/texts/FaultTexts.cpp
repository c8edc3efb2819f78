/*
 * Turns a caught exception, or a first-page function report, into one Russian line for the pages
 * beyond the first. The exception's type is tested in a fixed order.
 */
#include "texts/FaultTexts.h"

namespace kavinor {

// The first cast that matches decides the text, so a type that matches two of these checks reads
// as the earlier one.
std::string FaultText(const Exception& fault)
{
    if (dynamic_cast<const EInvalidOp*>(&fault)) return "недопустимая операция";
    if (dynamic_cast<const EZeroDivide*>(&fault)) return "деление на ноль";
    if (dynamic_cast<const EOverflow*>(&fault)) return "переполнение";
    if (dynamic_cast<const EOutOfMemory*>(&fault)) return "не хватило памяти";
    if (const auto* rejection = dynamic_cast<const EConvertError*>(&fault)) {
        if (const auto rejected = rejection->Rejected()) {
            const bool integer = rejection->WantedValue() == EConvertError::Wanted::Integer;
            return "«" + std::string(*rejected) + "» — " + (integer ? "не целое число" : "не число");
        }
    }
    // Any other fault, and a conversion error that names no rejected text, reads its message in
    // «».
    return "«" + ExceptionBoxText(fault.Message()) + "»";
}

std::string FirstPageNoticeText(std::string_view notice)
{
    // "function: KIND error", as the functions report.
    const std::size_t colon = notice.find(": ");
    const std::string_view function = notice.substr(0, colon);
    // Without ": ", the function is the whole notice and the kind is empty, which reads "ошибка
    // вычисления". For example, "log: SING error" gives "log" and "SING" once the six characters
    // of " error" are cut.
    std::string_view kind = colon == std::string_view::npos ? std::string_view() : notice.substr(colon + 2);
    if (kind.ends_with(" error")) kind.remove_suffix(6);
    const char* what = kind == "SING"       ? "особая точка"
                       : kind == "DOMAIN"   ? "аргумент вне области определения"
                       : kind == "OVERFLOW" ? "переполнение"
                                            : "ошибка вычисления";
    return "Первая страница: функция " + std::string(function) + " — " + what;
}

}  // namespace kavinor
