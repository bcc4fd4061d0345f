#pragma once

#include "app/model/DataModel.h"

#include <nlohmann/json.hpp>

#include <string>

namespace morvane
{

/** A project as one JSON document: the host state, the property file and project files. */
namespace ProjectDocument
{
    /** The model's document. */
    nlohmann::json toJSON (const DataModel& model);

    /** The text form: indent 4, keys sorted, non-ASCII unescaped, no terminator. */
    std::string toText (const DataModel& model);
    std::string dump (const nlohmann::json& document);

    /** Reads a document into a live model, or changes nothing.

        The document is read into a scratch model first; only when that succeeds is it
        read into model, field by field with every field's action performed.
        Throws DocumentError (or the parser's error for readText) naming what was wrong and where.
    */
    void read (const nlohmann::json& document, DataModel& model);
    void readText (const std::string& text, DataModel& model);

    /** Reads a document into a scratch model; throws as read() does. */
    void check (const nlohmann::json& document);
    /** The second half of read(): writes a document that check() accepted into a live model. */
    void apply (const nlohmann::json& document, DataModel& model);

    /** Brings a live model to a document that check() accepted by changing only what differs:
        layers and scenes that stay keep their records, so the players go on where they are,
        and the list's action is performed once when layers or scenes came or went.
    */
    void update (const nlohmann::json& document, DataModel& model);
} // namespace ProjectDocument

} // namespace morvane
