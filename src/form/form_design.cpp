/*
 * Finds entries of the form's fixed control table by name or in tab order. What it hands out
 * points into that constant table, so it stays valid for the whole run and nobody has to free it.
 */
#include "form_design.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace brammelot::design {

const Control& control(std::string_view name)
{
    const auto found = std::find_if(kControls.begin(), kControls.end(), [&](const Control& c) { return c.name == name; });
    if (found == kControls.end())
        throw std::out_of_range("no control named " + std::string(name));
    return *found;
}

std::array<const Control*, 6> tabOrder()
{
    std::array<const Control*, 6> order{};
    std::size_t n = 0;
    for (const Control& c : kControls) {
        // at() throws if a seventh control gets a tab order. With fewer than six, null pointers
        // would remain and the sort below would dereference them.
        if (c.tabOrder)
            order.at(n++) = &c;
    }
    std::sort(order.begin(), order.end(), [](const Control* a, const Control* b) { return *a->tabOrder < *b->tabOrder; });
    return order;
}

} // namespace brammelot::design
