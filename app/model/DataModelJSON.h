#pragma once

#include "app/model/DataModel.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

/** The JSON form of a project, record by record.

    Writers emit every key of a record. Readers store each field and then perform its
    action, in document order, so the system reacts to a load as to user input; they throw
    DocumentError (what was wrong and where) and never replace a list by a partly read one.
    Readers work on the model they are given: to leave a live model untouched by a bad
    document, read through ProjectDocument, which checks the document on a scratch model first.
*/
namespace AbstractUI
{
void to_json (nlohmann::json& j, const AutomationChannelSettings& settings);
void from_json (const nlohmann::json& j, AutomationChannelSettings& settings);
} // namespace AbstractUI

namespace morvane
{

/** The most points a curve may hold: the longest recording a motion recorder takes. */
inline constexpr std::size_t maxCurvePoints = 44100;

void to_json (nlohmann::json& j, const DataModel& model);
void to_json (nlohmann::json& j, const Main& main);
void to_json (nlohmann::json& j, const Setup& setup);
void to_json (nlohmann::json& j, const Session& session);
void to_json (nlohmann::json& j, const Performer& performer);
void to_json (nlohmann::json& j, const Transform& transform);
void to_json (nlohmann::json& j, const std::shared_ptr<Layer>& layer);
void to_json (nlohmann::json& j, const SingleControl& control);
void to_json (nlohmann::json& j, const BaseSingleControl& control);
void to_json (nlohmann::json& j, const std::shared_ptr<Scene>& scene);
void to_json (nlohmann::json& j, const AutomationData& data);

void from_json (const nlohmann::json& j, DataModel& model);

/** Reads a document into a live model in place: a field is written (and its action performed)
    only when the document changes it, the layers and scenes that stay keep their records, and
    the layers' last sent values are left to the engine. Throws as from_json does, leaving what
    was read before. Returns whether a list of layers or scenes changed.
*/
bool readChangesInto (const nlohmann::json& j, DataModel& model);

/** Receives the action of a field of the document, or of a list (isList) whose change brings
    or takes records: the layers, a layer's scenes, a whole read (the model's loading flag).
*/
using DocumentActionVisitor = std::function<void (AbstractUI::Action& action, bool isList)>;

/** Runs the document reader over the model's own document without writing anything: every
    field it would store hands its action to visit instead, and every layer and scene is
    walked. The layers' last sent values are not read in place, so they are not visited; a
    scene's timing record flags are, as they mark the recordings stored into its curves
    without an action. Message thread.
*/
void forEachDocumentAction (DataModel& model, const DocumentActionVisitor& visit);
void from_json (const nlohmann::json& j, Main& main);
void from_json (const nlohmann::json& j, Setup& setup);
void from_json (const nlohmann::json& j, Session& session);
void from_json (const nlohmann::json& j, Transform& transform);
void from_json (const nlohmann::json& j, Layer& layer);
void from_json (const nlohmann::json& j, SingleControl& control);
void from_json (const nlohmann::json& j, Scene& scene);
void from_json (const nlohmann::json& j, AutomationData& data);

} // namespace morvane
