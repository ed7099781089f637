/*
 * Turns a finished comparison of two reports into JSON by walking it once and sending keys and
 * values straight to a JsonWriter. Changes, differences and sums arrive ready in ReportChanges;
 * the one comparison made here is of the game and race names, for the notice. ChangesJson runs
 * WriteChangesJson over an in-memory output, so the string and the streamed form stay the same.
 */
#include "comparejson.h"

#include "dumpjson.h"

#include <cmath>
#include <string_view>

namespace karvel {

namespace {

void writeHeader(JsonWriter& json, const ComparedReport& report)
{
    json.beginObject();
    json.key("GameName");
    json.latin1(report.GameName);
    json.key("RaceName");
    json.latin1(report.RaceName);
    json.key("TurnNumber");
    json.latin1(report.TurnNumber);
    json.endObject();
}

void textOrNull(JsonWriter& json, const std::optional<TextRef>& text)
{
    if (text)
        json.latin1(*text);
    else
        json.null();
}

// Fields are looked up through the list, so an item has to be passed to the list it came from.
// keyedByOwner puts "Owner" before "Name" in the key; WriteChangesJson sets it for ship types,
// while systems and empires are keyed by name alone.
void writeList(JsonWriter& json, const ChangeList& list, bool keyedByOwner)
{
    json.beginArray();
    for (const ItemChange& item : list) {
        json.beginObject();
        json.key("Key");
        json.beginObject();
        if (keyedByOwner) {
            json.key("Owner");
            json.latin1(item.Owner);
        }
        json.key("Name");
        json.latin1(item.Name);
        json.endObject();
        json.key("Change");
        json.utf8(ChangeName(item.Kind));
        json.key("Fields");
        json.beginArray();
        for (const FieldChange& field : list.fields(item)) {
            json.beginObject();
            json.key("Field");
            json.utf8(field.Field);
            json.key("Old");
            textOrNull(json, field.Old);
            json.key("New");
            textOrNull(json, field.New);
            json.key("Delta");
            textOrNull(json, field.Delta);
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

/// A sum as a JSON number: a whole one without a fraction.
void writeSum(JsonWriter& json, double sum)
{
    // The bound lies just under 2^63 (about 9.223e18), which keeps the cast in range: 12.0 is
    // written as 12, while 12.5, 1e19, NaN and infinity go to number().
    if (std::trunc(sum) == sum && std::fabs(sum) < 9.2e18)
        json.integer(static_cast<std::int64_t>(sum));
    else
        json.number(sum);
}

std::string differs(std::string_view what, TextRef oldText, TextRef newText)
{
    if (oldText == newText)
        return {};
    return "karvel-dump: the reports are of different " + std::string(what) + " ('" + Latin1ToUtf8(oldText) + "' and '"
        + Latin1ToUtf8(newText) + "')\n";
}

} // namespace

void WriteChangesJson(JsonWriter& json, const ReportChanges& changes)
{
    json.beginObject();
    json.key("Old");
    writeHeader(json, changes.Old);
    json.key("New");
    writeHeader(json, changes.New);
    json.key("Systems");
    writeList(json, changes.Systems, false);
    json.key("Empires");
    writeList(json, changes.Empires, false);
    json.key("ShipTypes");
    writeList(json, changes.ShipTypes, true);
    json.key("Forces");
    json.beginArray();
    for (const ForceChange& force : changes.Forces) {
        json.beginObject();
        json.key("Location");
        json.latin1(force.Location);
        json.key("Owner");
        json.latin1(force.Owner);
        json.key("Old");
        writeSum(json, force.Old);
        json.key("New");
        writeSum(json, force.New);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

std::string ChangesJson(const ReportChanges& changes)
{
    std::string text;
    {
        // The output may still hold buffered bytes; leaving the block destroys it, which appends
        // them to text before text is returned.
        JsonOutput out(text);
        JsonWriter json(out);
        WriteChangesJson(json, changes);
    }
    return text;
}

std::string DifferentReportsNotice(const ReportChanges& changes)
{
    return differs("games", changes.Old.GameName, changes.New.GameName)
        + differs("races", changes.Old.RaceName, changes.New.RaceName);
}

} // namespace karvel
