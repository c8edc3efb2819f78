#include "texts/FaultTexts.h"

namespace kavinor {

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
    return "«" + ExceptionBoxText(fault.Message()) + "»";
}

}  // namespace kavinor
