// cli/TextColumns.h — tables aligned in columns for a terminal.
//
// Widths count characters, not bytes: the decimal separator may be a
// several-byte UTF-8 sequence. The first leftColumns columns (names) are
// aligned left, the others (figures) right, two spaces apart; a row may carry a
// note after its cells.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

[[nodiscard]] inline size_t DisplayWidth(std::string_view text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

struct TTextRow
{
    std::vector<std::string> Cells;
    std::string Note;
};

inline void WriteTextColumns(const std::vector<std::string>& header,
                             const std::vector<TTextRow>& rows, std::ostream& out,
                             size_t leftColumns = 1)
{
    std::vector<size_t> widths;
    for (const std::string& cell : header)
        widths.push_back(DisplayWidth(cell));
    for (const TTextRow& row : rows)
        for (size_t k = 0; k < row.Cells.size(); ++k) {
            if (k == widths.size())
                widths.push_back(0);
            widths[k] = std::max(widths[k], DisplayWidth(row.Cells[k]));
        }
    const auto write = [&](const std::vector<std::string>& cells, std::string_view note) {
        std::string line;
        for (size_t k = 0; k < cells.size(); ++k) {
            const std::string pad(widths[k] - DisplayWidth(cells[k]), ' ');
            if (k > 0)
                line += "  ";
            line += k < leftColumns ? cells[k] + pad : pad + cells[k];
        }
        if (!note.empty())
            line += "  " + std::string(note);
        // Cells left empty at the end leave no blanks behind.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    };
    write(header, {});
    for (const TTextRow& row : rows)
        write(row.Cells, row.Note);
}
