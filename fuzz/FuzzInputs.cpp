// libFuzzer target: the two input conversions and one batch input line, on arbitrary bytes.
// Rejections and floating-point faults are the expected answers; anything else (a crash, a leak,
// undefined behaviour, an exception of another kind) is a defect.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "batch/BatchSession.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "platform/MathFunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        kavinor::ScopedDecimalSeparator separator(size % 2 == 0 ? "." : ",");
        try {
            (void)kavinor::ParseFloatInput(text);
        } catch (const kavinor::Exception&) {
        }
        try {
            (void)kavinor::ParseIntInput(text);
        } catch (const kavinor::Exception&) {
        }
    }
    kavinor::ScopedNoticeSink quiet([](const std::string&) {});
    kavinor::BatchSession session(".");
    (void)session.HandleLine(text);
    return 0;
}
