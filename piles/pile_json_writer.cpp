#include "pile_json_writer.h"

#include <string_view>
#include <utility>

using nlohmann::ordered_json;

namespace {

// Texts that are not UTF-8 become U+FFFD rather than stopping the save.
std::string Dumped(const ordered_json &value)
{
    return value.dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

// A value's text as it stands one level deeper than the top: every line after the first indented.
void AppendIndented(std::string &text, const std::string &value, std::string_view indent)
{
    text.reserve(text.size() + value.size() + value.size() / 8);
    for (const char ch : value) {
        text += ch;
        if (ch == '\n')
            text += indent;
    }
}

} // namespace

TPileJsonWriter::TPileJsonWriter(TProjectInfo project)
    : m_project(std::move(project))
{ }

std::string TPileJsonWriter::Head() const
{
    if (m_project.Empty())
        return {};
    std::string head = "{\n  \"" + std::string(DocumentProjectKey) + "\": ";
    AppendIndented(head, Dumped(ProjectToJson(m_project)), "  ");
    return head + ",\n  \"" + std::string(DocumentPilesKey) + "\": ";
}

std::string TPileJsonWriter::Part(const TPileInput &input)
{
    // The piles stand in an array at the top, or in the array under "piles", one level deeper.
    const std::string indent = m_project.Empty() ? "  " : "    ";
    std::string part = m_count == 0 ? Head() + "[\n" + indent : ",\n" + indent;
    AppendIndented(part, Dumped(PileToJson(input)), indent);
    ++m_count;
    return part;
}

std::string TPileJsonWriter::End() const
{
    if (m_project.Empty())
        return m_count == 0 ? "[]\n" : "\n]\n";
    return m_count == 0 ? Head() + "[]\n}\n" : "\n  ]\n}\n";
}

std::string PilesToJsonText(const std::vector<TPileInput> &piles)
{
    return PileDocumentToJsonText({}, piles);
}

std::string PileDocumentToJsonText(const TProjectInfo &project,
                                   const std::vector<TPileInput> &piles)
{
    TPileJsonWriter writer(project);
    std::string text;
    for (const TPileInput &input : piles)
        text += writer.Part(input);
    return text + writer.End();
}
