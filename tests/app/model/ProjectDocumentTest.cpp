/*
 * Checks ProjectDocument, which writes a DataModel as JSON text and reads JSON back into one.
 * Writing must match the new-project data file byte for byte and keep every field of the
 * non-default document. The text must have sorted keys and four-space indents, leave non-ASCII
 * text unescaped, end without a newline, and widen floats to doubles that read back exactly.
 * ProjectDocumentReading edits a new project's document and reads it over a model loaded with the
 * non-default one, checking defaults, clamps and fallbacks. ProjectDocumentErrors reads broken
 * documents and checks the DocumentError's message and JSON path, and that neither the model nor
 * its actions were touched.
 */
#include "DocumentFixtures.h"

#include "app/model/DocumentError.h"
#include "app/model/OutputType.h"
#include "app/model/ProjectDocument.h"

#include <gmock/gmock.h>
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace morvane
{
namespace
{

using nlohmann::json;
using testing::HasSubstr;

std::string readTestFile (const std::string& name)
{
    // Reads the file as raw bytes; a file that cannot be opened yields an empty string.
    std::ifstream in (std::string (MORVANE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

/** Every leaf of a document by its JSON pointer. */
json leaves (const json& document)
{
    // flatten maps each JSON pointer to its leaf value, so two documents can be compared leaf by
    // leaf.
    return document.flatten();
}

//==============================================================================
TEST (ProjectDocument, NewProjectTextMatchesTheGoldenFileByteForByte)
{
    // An unreadable data file reads as empty and stops the test here.
    const auto golden = readTestFile ("new-project.json");
    ASSERT_FALSE (golden.empty());
    EXPECT_EQ (ProjectDocument::toText (DataModel {}), golden);
}

TEST (ProjectDocument, EveryStoredFieldSurvivesARoundTrip)
{
    const auto document = test::nonDefaultDocument();
    const auto defaults = leaves (test::newProjectDocument());
    const auto changed = leaves (document);

    // A default leaf may vanish from the changed document, for example when an empty array that
    // flattened to one pointer became a filled array with a pointer per point; otherwise its value
    // must differ.
    for (const auto& [pointer, value] : defaults.items())
        EXPECT_TRUE (! changed.contains (pointer) || changed[pointer] != value) << pointer << " kept its default";

    DataModel model;
    ProjectDocument::read (document, model);

    // Reading then writing gives back the very same document, so every field is both stored and
    // read into its own place.
    EXPECT_EQ (ProjectDocument::toJSON (model), document);
    EXPECT_EQ (model.main.session.group.layers.size(), 2u);
    // A few values are also checked on the model itself, not only through the written document.
    EXPECT_TRUE (model.main.session.transform.keepCenter.value);
    EXPECT_EQ (model.main.performer.currentLayer.value, 1u);
}

TEST (ProjectDocument, TextIsSortedIndentedUnescapedAndUnterminated)
{
    DataModel model;
    // Non-ASCII characters in the session ID show whether text is written unescaped.
    model.main.session.sessionID.set ("Übung ✓");

    const auto text = ProjectDocument::toText (model);

    EXPECT_THAT (text, HasSubstr ("\"sessionID\": \"Übung ✓\""));
    // Sorted keys put main first at the top and performer first inside it, each level indented by
    // four spaces.
    EXPECT_EQ (text.rfind ("{\n    \"main\": {\n        \"performer\": {", 0), 0u);
    // No trailing newline: the text ends on the closing brace.
    EXPECT_EQ (text.back(), '}');
}

TEST (ProjectDocument, FloatsAreWrittenWidenedAndReadBackExactly)
{
    DataModel model;
    auto& layer = *model.main.session.group.layers.front();
    // 0.1 has no exact float, so the written double shows the float's own value, and reading
    // narrows it back to the same float.
    layer.hue.set (0.1f);
    // outputX, a last sent value, is also written and read back.
    layer.outputX.set (0.25f);

    const auto document = ProjectDocument::toJSON (model);
    EXPECT_THAT (ProjectDocument::dump (document), HasSubstr ("\"hue\": 0.10000000149011612"));

    DataModel copy;
    ProjectDocument::read (document, copy);
    EXPECT_EQ (copy.main.session.group.layers.front()->hue.value, 0.1f);
    EXPECT_EQ (copy.main.session.group.layers.front()->outputX.value, 0.25f);
}

TEST (ProjectDocument, ReadingPerformsEachFieldAndThePerformerComesAfterTheLayers)
{
    DataModel model;
    auto& performer = model.main.performer;
    std::size_t layersSeenByPerformer = 0;
    int sessionIDs = 0;

    // Runs when currentLayer's action fires during the read and counts the layers under the
    // group's lock. Seeing 2 shows the two layers were in place before the performer was read.
    AbstractUI::SubscribeWithoutUpdateToActionFunction onLayer (performer.currentLayer.action, [&] {
        const std::lock_guard<std::mutex> guard (model.main.session.group.lock);
        layersSeenByPerformer = model.main.session.group.layers.size();
    });
    AbstractUI::SubscribeWithoutUpdateToActionFunction onSessionID (model.main.session.sessionID.action,
                                                                    [&] { ++sessionIDs; });

    ProjectDocument::read (test::nonDefaultDocument(), model);

    // sessionID's action fires once per read, no more.
    EXPECT_EQ (sessionIDs, 1);
    EXPECT_EQ (layersSeenByPerformer, 2u);
}

//==============================================================================
// Reading rules: each case edits a new project's document and reads it into a model
// that was loaded from the non-default document.

struct ReadCase
{
    const char* name;
    // edit changes a new project's document before it is read; check inspects the model
    // afterwards.
    std::function<void (json&)> edit;
    std::function<void (DataModel&)> check;
};

// Shortcuts to the session, first layer and first scene of a document; the overloads below reach
// the same places in a model.
json& session (json& document) { return document["main"]["session"]; }
json& firstLayer (json& document) { return session (document)["group"]["layers"][0]; }
json& firstScene (json& document) { return firstLayer (document)["scenes"][0]; }

Layer& firstLayer (DataModel& model) { return *model.main.session.group.layers.front(); }
Scene& firstScene (DataModel& model) { return *firstLayer (model).scenes.front(); }

class ProjectDocumentReading : public testing::TestWithParam<ReadCase>
{
};

TEST_P (ProjectDocumentReading, FollowsTheRules)
{
    DataModel model;
    // Starting from the non-default document means a field the read leaves alone keeps a value
    // that differs from the new project's and shows up.
    ProjectDocument::read (test::nonDefaultDocument(), model);

    auto document = test::newProjectDocument();
    GetParam().edit (document);
    ProjectDocument::read (document, model);

    GetParam().check (model);
}

INSTANTIATE_TEST_SUITE_P (
    Rules, ProjectDocumentReading,
    testing::Values (
        ReadCase { "missingGroupKeepsTheLayers", [] (json& d) { session (d).erase ("group"); },
                   [] (DataModel& m) { EXPECT_EQ (m.main.session.group.layers.size(), 2u); } },
        ReadCase { "groupWithoutLayersKeepsTheLayers", [] (json& d) { session (d)["group"].erase ("layers"); },
                   [] (DataModel& m) { EXPECT_EQ (m.main.session.group.layers.size(), 2u); } },
        ReadCase { "layersReplaceTheList", [] (json&) {},
                   [] (DataModel& m)
                   {
                       // With no edit, the new project's single layer and scene replace the two
                       // layers of three, and the layer's CC is back to 21.
                       EXPECT_EQ (m.main.session.group.layers.size(), 1u);
                       EXPECT_EQ (firstLayer (m).scenes.size(), 1u);
                       EXPECT_EQ (firstLayer (m).x.cc, 21);
                   } },
        ReadCase { "displayGroupNeedsDisplayTiming",
                   [] (json& d)
                   {
                       // displayTiming is removed while displayScenes is set to false.
                       session (d).erase ("displayTiming");
                       session (d)["displayScenes"] = false;
                   },
                   [] (DataModel& m)
                   {
                       auto& s = m.main.session;
                       // All four display flags end true, so the false displayScenes was not
                       // applied once displayTiming was missing.
                       EXPECT_TRUE (s.displayTiming.value && s.displayScenes.value && s.displayTransitions.value
                                    && s.singleControlSwitchScenes.value);
                   } },
        ReadCase { "overrideTransitionGroupNeedsItsFlag",
                   [] (json& d) { session (d).erase ("overrideTransportTransition"); },
                   [] (DataModel& m) { EXPECT_NE (m.main.session.overrideTransportTransitionTime.value, 0.0f); } },
        ReadCase { "optionalSessionKeys",
                   [] (json& d)
                   {
                       // Each of these session keys may be missing and the read still succeeds.
                       for (const auto* key : { "displayTransform", "transform", "mainViewLayout" })
                           session (d).erase (key);
                   },
                   [] (DataModel& m)
                   {
                       EXPECT_TRUE (m.main.session.displayTransform.value);
                       EXPECT_TRUE (m.main.session.transform.motionMove.value);
                       EXPECT_NE (m.main.session.mainViewLayout.value, 0u);
                   } },
        ReadCase { "keepCenterIsOptional", [] (json& d) { session (d)["transform"].erase ("keepCenter"); },
                   [] (DataModel& m)
                   {
                       // keepCenter ends true, while motionMove takes its value from the document.
                       EXPECT_TRUE (m.main.session.transform.keepCenter.value);
                       EXPECT_FALSE (m.main.session.transform.motionMove.value);
                   } },
        ReadCase { "sceneWithoutInitialTempoKeepsTheNewScenesTempo",
                   [] (json& d)
                   {
                       // Without initialTempo, a timeBaseTempo of true is not applied either.
                       firstScene (d).erase ("initialTempo");
                       firstScene (d)["timeBaseTempo"] = true;
                   },
                   [] (DataModel& m)
                   {
                       // The scene holds 120 BPM and a timeBaseTempo of false.
                       EXPECT_EQ (firstScene (m).initialTempo.value, 120.0f);
                       EXPECT_FALSE (firstScene (m).timeBaseTempo.value);
                   } },
        ReadCase { "sceneOfAnOlderFileHasSnapLoopOff",
                   [] (json& d)
                   {
                       // A scene without the loop keys reads with snap loop off, a one-quarter
                       // loop grid and no take length.
                       for (const auto* key : { "snapLoop", "loopQuantize", "loopTakeStart", "loopTakeLength" })
                           firstScene (d).erase (key);
                   },
                   [] (DataModel& m)
                   {
                       EXPECT_FALSE (firstScene (m).snapLoop.value);
                       EXPECT_EQ (firstScene (m).loopQuantize.value, 1.0f);
                       EXPECT_EQ (firstScene (m).loopTakeLength.value, 0.0f);
                   } },
        ReadCase { "gridStepsOffTheGridReadAsAQuarter",
                   [] (json& d)
                   {
                       // 0, -2 and 3 are not grid steps and all read as a quarter. A second scene
                       // copies the first but holds 0.125 as its loop grid, which is a real step.
                       firstScene (d)["enableActionQuantize"] = true;
                       firstScene (d)["quantize"] = 0;
                       firstScene (d)["loopQuantize"] = -2.0;
                       firstLayer (d)["scenes"].push_back (firstScene (d));
                       firstLayer (d)["scenes"][1]["quantize"] = 3.0;
                       firstLayer (d)["scenes"][1]["loopQuantize"] = 0.125;
                   },
                   [] (DataModel& m)
                   {
                       const auto& scenes = firstLayer (m).scenes;
                       EXPECT_EQ (scenes[0]->quantize.value, 1.0f);
                       EXPECT_EQ (scenes[0]->loopQuantize.value, 1.0f);
                       EXPECT_EQ (scenes[1]->quantize.value, 1.0f);
                       EXPECT_EQ (scenes[1]->loopQuantize.value, 0.125f) << "a grid step stays";
                   } },
        ReadCase { "indicesPastTheEndReadAsTheLastLayerAndScene",
                   [] (json& d)
                   {
                       // Layer 4 and scene 6 lie past one layer of two scenes, so they read as the
                       // last ones, 0 and 1.
                       firstLayer (d)["scenes"].push_back (firstScene (d));
                       d["main"]["performer"] = { { "currentLayer", 4u }, { "currentScene", 6u } };
                   },
                   [] (DataModel& m)
                   {
                       EXPECT_EQ (m.main.performer.currentLayer.value, 0u);
                       EXPECT_EQ (m.main.performer.currentScene.value, 1u);
                   } },
        ReadCase { "layerWithoutScenesGetsOneNewScene", [] (json& d) { firstLayer (d).erase ("scenes"); },
                   [] (DataModel& m) { EXPECT_EQ (firstLayer (m).scenes.size(), 1u); } },
        ReadCase { "motionGroupNeedsEnableMotionStart",
                   [] (json& d)
                   {
                       // Without enableMotionStart, the document's enableMotionEnd of true is not
                       // applied.
                       auto& data = firstScene (d)["automationData"];
                       data.erase ("enableMotionStart");
                       data["enableMotionEnd"] = true;
                   },
                   [] (DataModel& m) { EXPECT_FALSE (firstScene (m).automationData.enableMotionEnd.value); } },
        ReadCase { "unsignedFieldsTruncateAndKeepTheLowByte",
                   [] (json& d)
                   {
                       // Numbers are cut toward zero and to the field's width: 2.9 reads 2, 300
                       // keeps its low byte 300 - 256 = 44, true reads 1 and 44.99 reads 44.
                       firstLayer (d)["x"]["channel"] = 2.9;
                       firstLayer (d)["x"]["cc"] = 300;
                       firstLayer (d)["y"]["max"] = true;
                       d["setup"]["controlFrequency"] = 44.99;
                   },
                   [] (DataModel& m)
                   {
                       EXPECT_EQ (firstLayer (m).x.channel, 2);
                       EXPECT_EQ (firstLayer (m).x.cc, 44);
                       EXPECT_EQ (firstLayer (m).y.max, 1);
                       EXPECT_EQ (m.setup.controlFrequency.value, 44u);
                   } },
        ReadCase { "floatFieldsTakeIntegersAndBooleans",
                   [] (json& d)
                   {
                       // Float fields read true as 1 and the integer 3 as 3.0.
                       firstLayer (d)["hue"] = true;
                       firstLayer (d)["outputX"] = 3;
                   },
                   [] (DataModel& m)
                   {
                       EXPECT_EQ (firstLayer (m).hue.value, 1.0f);
                       EXPECT_EQ (firstLayer (m).outputX.value, 3.0f);
                   } },
        ReadCase { "settingsKeepTheirHiddenBytesAndChannelFollowsPlay",
                   [] (json& d)
                   {
                       // cc and max are kept as read, and a missing loop reads true. The channel
                       // of 9 is not kept: it is written back from play, which is false in a new
                       // project, so 0.
                       auto& settings = firstScene (d)["automationData"]["settings"];
                       settings["channel"] = 9;
                       settings["cc"] = 5;
                       settings["max"] = 7;
                       settings.erase ("loop");
                   },
                   [] (DataModel& m)
                   {
                       const auto& settings = firstScene (m).automationData.settings;
                       EXPECT_EQ (settings.cc, 5);
                       EXPECT_EQ (settings.max, 7);
                       EXPECT_TRUE (settings.loop.value);
                       const auto written = ProjectDocument::toJSON (m);
                       EXPECT_EQ (written["/main/session/group/layers/0/scenes/0/automationData/settings/channel"_json_pointer],
                                  0);
                   } },
        ReadCase { "curvesOfTheLongestRecordingAreRead",
                   [] (json& d) { firstScene (d)["automationData"]["automation_X"] = std::vector<float> (44100, 0.5f); },
                   [] (DataModel& m) { EXPECT_EQ (firstScene (m).automationData.automation_X.copy().size(), 44100u); } },
        ReadCase { "controlsOfAnOlderVersionSendLikeBefore",
                   [] (json& d)
                   {
                       // Without its shaping keys the y control sends as a CC with no curve or
                       // smoothing. Its parameter is taken from its CC of 22, and no override is
                       // set.
                       for (const auto* key : { "type", "curve", "smoothing", "parameter", "override_type",
                                                "override_curve", "override_smoothing" })
                           firstLayer (d)["y"].erase (key);
                   },
                   [] (DataModel& m)
                   {
                       const auto& y = firstLayer (m).y;
                       EXPECT_EQ (y.type, (std::uint8_t) OutputType::cc);
                       EXPECT_EQ (y.curve, 0.0f);
                       EXPECT_EQ (y.smoothing, 0.0f);
                       EXPECT_EQ (y.parameter, 22);
                       EXPECT_FALSE (y.override_type.value || y.override_curve.value || y.override_smoothing.value);
                   } },
        ReadCase { "shapingOutsideItsRangeIsLimited",
                   [] (json& d)
                   {
                       // Curve is clamped to -1..1, smoothing to 0..2000 and parameter to 16383,
                       // the largest 14-bit value. A note type is kept only on the hit control,
                       // and an unknown type name reads as a CC.
                       auto& layer = firstLayer (d);
                       layer["x"]["curve"] = 5;
                       layer["x"]["smoothing"] = -40;
                       layer["x"]["parameter"] = 70000;
                       layer["x"]["type"] = "note";
                       layer["y"]["curve"] = -1.5;
                       layer["y"]["smoothing"] = 1.0e6;
                       layer["y"]["type"] = "wobble";
                       layer["hit"]["type"] = "note";
                   },
                   [] (DataModel& m)
                   {
                       const auto& layer = firstLayer (m);
                       EXPECT_EQ (layer.x.curve, 1.0f);
                       EXPECT_EQ (layer.x.smoothing, 0.0f);
                       EXPECT_EQ (layer.x.parameter, 16383);
                       EXPECT_EQ (layer.x.type, (std::uint8_t) OutputType::cc) << "a note belongs to the hit";
                       EXPECT_EQ (layer.y.curve, -1.0f);
                       EXPECT_EQ (layer.y.smoothing, 2000.0f);
                       EXPECT_EQ (layer.y.type, (std::uint8_t) OutputType::cc) << "an unknown type";
                       EXPECT_EQ (layer.hit.type, (std::uint8_t) OutputType::note);
                   } },
        ReadCase { "unknownKeysAreIgnored", [] (json& d) { session (d)["somethingNew"] = { 1, 2 }; },
                   [] (DataModel& m) { EXPECT_EQ (m.main.session.sessionID.value, "default"); } }),
    test::CaseName());

//==============================================================================
// Documents that cannot be read change nothing and say what and where.

struct BadCase
{
    // problem is part of the expected message, and where is the JSON pointer the error names; it
    // is empty for the document's root.
    const char* name;
    std::function<void (json&)> edit;
    const char* problem;
    const char* where;
};

class ProjectDocumentErrors : public testing::TestWithParam<BadCase>
{
};

TEST_P (ProjectDocumentErrors, NameTheProblemAndChangeNothing)
{
    // The model holds the non-default document and three actions are counted, so a failed read
    // must leave both the values and their actions untouched.
    DataModel model;
    const auto before = test::nonDefaultDocument();
    ProjectDocument::read (before, model);

    int performed = 0;
    AbstractUI::ActionFunction counter ([&] { ++performed; });
    counter.subscribeWithoutUpdateTo (model.main.session.sessionID.action);
    counter.subscribeWithoutUpdateTo (model.setup.midiOutput.action);
    counter.subscribeWithoutUpdateTo (model.main.session.enableScenes.action);

    auto document = test::newProjectDocument();
    GetParam().edit (document);

    try
    {
        ProjectDocument::read (document, model);
        // read must throw; if it returns, the case fails.
        ADD_FAILURE() << "the document was read";
    }
    catch (const DocumentError& e)
    {
        // e.path says where in the document the read stopped.
        EXPECT_THAT (e.what(), HasSubstr (GetParam().problem));
        EXPECT_EQ (e.path, GetParam().where);
    }

    // The model still writes the non-default document, so nothing was partly read, and none of the
    // counted actions fired.
    EXPECT_EQ (ProjectDocument::toJSON (model), before);
    EXPECT_EQ (performed, 0);
}

// The first scene's X curve, where each of the curve cases below is reported.
const auto curveX = "/main/session/group/layers/0/scenes/0/automationData/automation_X";

INSTANTIATE_TEST_SUITE_P (
    Faults, ProjectDocumentErrors,
    testing::Values (
        BadCase { "emptyDocument", [] (json& d) { d = json::object(); }, "key 'main' not found", "" },
        BadCase { "notAnObject", [] (json& d) { d = json::array(); }, "cannot use at() with array", "" },
        BadCase { "missingRequiredKey", [] (json& d) { session (d).erase ("sessionID"); }, "key 'sessionID' not found",
                  "/main/session" },
        BadCase { "missingSetup", [] (json& d) { d.erase ("setup"); }, "key 'setup' not found", "" },
        BadCase { "settingsWithoutChannel",
                  [] (json& d) { firstScene (d)["automationData"]["settings"].erase ("channel"); },
                  "out_of_range.403] key 'channel' not found", "/main/session/group/layers/0/scenes/0/automationData/settings" },
        BadCase { "secondLayerWithoutHue",
                  [] (json& d)
                  {
                      // sessionID is changed ahead of the broken second layer, so a read that
                      // applied fields as it went would show the new ID.
                      auto& layers = session (d)["group"]["layers"];
                      layers.push_back (layers[0]);
                      layers[1].erase ("hue");
                      session (d)["sessionID"] = "changed";
                  },
                  "key 'hue' not found", "/main/session/group/layers/1" },
        BadCase { "booleanAsNumber", [] (json& d) { session (d)["enableScenes"] = 1; },
                  "type_error.302] type must be boolean, but is number", "/main/session/enableScenes" },
        BadCase { "stringAsNumber", [] (json& d) { d["setup"]["localGroup"] = "1"; }, "type must be number, but is string",
                  "/setup/localGroup" },
        BadCase { "sessionIDAsNumber", [] (json& d) { session (d)["sessionID"] = 5; }, "type must be string, but is number",
                  "/main/session/sessionID" },
        BadCase { "layerAsString", [] (json& d) { firstLayer (d) = "layer"; }, "type must be object, but is string",
                  "/main/session/group/layers/0" },
        BadCase { "curveOfStrings", [] (json& d) { firstScene (d)["automationData"]["automation_X"] = { 0.5, "x" }; },
                  "type must be number, but is string", curveX },
        BadCase { "curveTooLong",
                  [] (json& d) { firstScene (d)["automationData"]["automation_X"] = std::vector<float> (44101, 0.5f); },
                  "at most 44100 points", curveX },
        BadCase { "curvePointBeyondFloat", [] (json& d) { firstScene (d)["automationData"]["automation_X"] = { 1.0e39 }; },
                  "does not fit a 32-bit float", curveX },
        BadCase { "floatBeyondFloat", [] (json& d) { firstLayer (d)["hue"] = -3.5e38; }, "does not fit a 32-bit float",
                  "/main/session/group/layers/0/hue" },
        BadCase { "negativeFractionForUnsigned", [] (json& d) { session (d)["mainViewLayout"] = -1.5; },
                  "does not fit an unsigned field", "/main/session/mainViewLayout" },
        BadCase { "smallNegativeFractionForUnsigned", [] (json& d) { d["main"]["performer"]["currentScene"] = -0.5; },
                  "does not fit an unsigned field", "/main/performer/currentScene" },
        BadCase { "negativeIntegerForUnsigned", [] (json& d) { firstLayer (d)["x"]["cc"] = -1; },
                  "does not fit an unsigned field", "/main/session/group/layers/0/x/cc" },
        BadCase { "beyond64Bits", [] (json& d) { d["setup"]["controlFrequency"] = 1.8446744073709552e19; },
                  "does not fit an unsigned field", "/setup/controlFrequency" },
        BadCase { "typeAsNumber", [] (json& d) { firstLayer (d)["hit"]["type"] = 5; }, "type must be string, but is number",
                  "/main/session/group/layers/0/hit/type" },
        BadCase { "curveAsString", [] (json& d) { firstLayer (d)["x"]["curve"] = "steep"; }, "type must be number, but is string",
                  "/main/session/group/layers/0/x/curve" },
        BadCase { "emptyLayers", [] (json& d) { session (d)["group"]["layers"] = json::array(); }, "at least one layer",
                  "/main/session/group/layers" },
        BadCase { "emptyScenes", [] (json& d) { firstLayer (d)["scenes"] = json::array(); }, "at least one scene",
                  "/main/session/group/layers/0/scenes" },
        BadCase { "layersWithDifferentSceneCounts",
                  [] (json& d)
                  {
                      // Every layer must hold as many scenes as the first, and the message names
                      // both counts.
                      auto& layers = session (d)["group"]["layers"];
                      layers.push_back (layers[0]);
                      layers[1]["scenes"].push_back (layers[1]["scenes"][0]);
                  },
                  "layer 0 holds 1 and layer 1 holds 2", "/main/session/group/layers" }),
    test::CaseName());

TEST (ProjectDocument, TextThatIsNotJSONChangesNothing)
{
    DataModel model;
    model.main.session.sessionID.set ("kept");

    // Empty text, an unfinished object, a number too large for a double and a cut-off literal all
    // fail to parse, and the model keeps its session ID.
    for (const auto* text : { "", "{", "{\"main\": 1e400}", "nul" })
        EXPECT_THROW (ProjectDocument::readText (text, model), std::exception) << text;

    EXPECT_EQ (model.main.session.sessionID.value, "kept");
}

} // namespace
} // namespace morvane
