#include "json_text.h"

namespace brammelot::cli {

std::string jsonText(const Json& value)
{
    return value.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace brammelot::cli
