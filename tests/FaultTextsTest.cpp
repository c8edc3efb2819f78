// Why a calculation stopped, as the chart, the route page, the printed plan and kavinor-route say
// it in Russian, while the exception box keeps the message as raised.

#include <functional>

#include <gtest/gtest.h>

#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "texts/FaultTexts.h"

namespace kavinor {
namespace {

TEST(FaultText, EachFaultInRussianTheBoxAsRaised)
{
    const struct {
        const char* name;
        std::function<void()> raise;
        const char* fault;
        const char* box;
    } cases[] = {
        {"invalid operation", [] { throw EInvalidOp(); }, "недопустимая операция", "Invalid floating point operation."},
        {"division by zero", [] { throw EZeroDivide(); }, "деление на ноль", "Floating point division by zero."},
        {"overflow", [] { ParseFloatInput("1E400"); }, "переполнение", "Floating point overflow."},
        {"out of memory", [] { throw EOutOfMemory(); }, "не хватило памяти", "Out of memory."},
        {"a rejected number", [] { ParseFloatInput("35°27"); }, "«35°27» — не число",
         "'35°27' is not a valid floating point value."},
        {"an empty field", [] { ParseFloatInput(""); }, "«» — не число", "'' is not a valid floating point value."},
        {"a rejected integer", [] { ParseIntInput("2.5"); }, "«2.5» — не целое число", "'2.5' is not a valid integer value."},
        // The calculator's own refusals are already Russian.
        {"the calculator's own", [] { throw Exception("Слишком много промежуточных точек"); },
         "«Слишком много промежуточных точек.»", "Слишком много промежуточных точек."},
    };
    for (const auto& c : cases) {
        try {
            c.raise();
            ADD_FAILURE() << c.name << ": nothing raised";
        } catch (const Exception& fault) {
            EXPECT_EQ(FaultText(fault), c.fault) << c.name;
            EXPECT_EQ(ExceptionBoxText(fault.Message()), c.box) << c.name;
        }
    }
}

}  // namespace
}  // namespace kavinor
