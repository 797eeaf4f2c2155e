#pragma once

#include "pile_input.h"
#include "pile_json.h"
#include "project_info.h"

#include <cstddef>
#include <string>
#include <vector>

// The piles as a pile file: an array of pile objects, pretty-printed UTF-8, "\n" line ends.
std::string PilesToJsonText(const std::vector<TPileInput> &piles);

// The piles with their project: {"project": {…}, "piles": [...]}, written like the plain list.
std::string PileDocumentToJsonText(const TProjectInfo &project,
                                   const std::vector<TPileInput> &piles);

// The same texts a pile at a time: with a project that is not empty the form with the project,
// else the plain list.
class TPileJsonWriter
{
public:
    explicit TPileJsonWriter(TProjectInfo project = {});

    // The text of the next pile.
    std::string Part(const TPileInput &input);
    // The end of the file.
    std::string End() const;

private:
    std::string Head() const;

    TProjectInfo m_project;
    std::size_t m_count = 0;
};
