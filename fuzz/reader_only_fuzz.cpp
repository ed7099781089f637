// libFuzzer target over the reader alone: bytes in, model filled, nothing
// written. It runs many times faster than the whole path, so it reaches
// deeper into the reader's rules in the same time.
#include "core/error.h"
#include "core/model/fields.h"
#include "core/model/lists.h"
#include "core/reader/reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const karvel::Report report = karvel::ReadReportText(std::string(reinterpret_cast<const char*>(data), size));
        // Every byte of every field is read, so that a field pointing
        // outside the report's texts is caught by the sanitizers.
        unsigned sum = 0;
        karvel::ForEachList(report, [&sum]<typename Record>(std::string_view, const std::vector<Record>& list) {
            for (const Record& record : list) {
                for (const auto& field : karvel::FieldsOf<Record>()) {
                    for (const char c : (record.*field.member).view())
                        sum += static_cast<unsigned char>(c);
                }
            }
        });
        volatile unsigned kept = sum;
        (void)kept;
    } catch (const karvel::Error&) {
        // A report that cannot be read is an answer, not a fault.
    }
    return 0;
}
