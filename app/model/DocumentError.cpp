/*
 * Rebuilds message after construction and after each prependKey, adding " at " and the path only
 * once a path exists.
 */
#include "app/model/DocumentError.h"

namespace morvane
{

DocumentError::DocumentError (std::string problemToUse) : problem (std::move (problemToUse))
{
    updateMessage();
}

void DocumentError::prependKey (const std::string& key)
{
    path = "/" + key + path;
    updateMessage();
}

void DocumentError::updateMessage()
{
    message = path.empty() ? problem : problem + " at " + path;
}

} // namespace morvane
