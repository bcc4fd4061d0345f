#pragma once

#include <exception>
#include <string>

namespace morvane
{

/** A project document that cannot be read: what was wrong and where, as a JSON pointer.

    The message reads, for example, "[json.exception.out_of_range.403] key 'hue' not found
    at /main/session/group/layers/1".
*/
class DocumentError : public std::exception
{
public:
    explicit DocumentError (std::string problemToUse);

    /** Puts a key (or an array index) in front of the path, as the error leaves a nested reader. */
    void prependKey (const std::string& key);

    const char* what() const noexcept override { return message.c_str(); }

    std::string problem;
    std::string path;

private:
    void updateMessage();

    std::string message;
};

} // namespace morvane
