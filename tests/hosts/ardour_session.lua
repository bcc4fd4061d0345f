-- A MIDI track in a headless session on the Dummy backend: x-virtual-keyboard -> morvane-ff
-- (VST3) -> the counter. During the roll "value X" goes to 0.5 and one note is played; the
-- last line printed is what the counter saw.
local dir = os.getenv ("MORVANE_SESSION_DIR")

assert (AudioEngine:set_backend ("None (Dummy)", "", ""))
assert (AudioEngine:start (false) == 0, "the Dummy backend did not start")
assert (create_session (dir, "hosts", 48000), "no session")

local midi = ARDOUR.DataType ("midi")
local tracks = Session:new_midi_track (ARDOUR.ChanCount (midi, 1), ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2),
                                       true, ARDOUR.PluginInfo (), nil, nil, 1, "morvane",
                                       ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
local track = tracks:front ()

local plugin = ARDOUR.LuaAPI.new_plugin (Session, "morvane-ff", ARDOUR.PluginType.VST3, "")
assert (not plugin:isnil (), "Ardour does not know the VST3 plug-in morvane-ff")
assert (track:add_processor_by_index (plugin, 0, nil, true) == 0)

local counter = ARDOUR.LuaAPI.new_luaproc (Session, "morvane MIDI counter")
assert (not counter:isnil (), "the counter script was not found")
assert (track:add_processor_by_index (counter, 1, nil, true) == 0)

local hosted = plugin:to_plugininsert ():plugin (0)
local names = {}
for i = 0, hosted:parameter_count () - 1 do names[#names + 1] = hosted:parameter_label (i) end
print ("parameters: " .. table.concat (names, ", "))

local keyboard = Session:engine ():get_port_by_name ("x-virtual-keyboard"):to_asyncmidiport ()
track:input ():disconnect_all (nil)
assert (track:input ():connect (track:input ():nth (0), keyboard:name (), nil) == 0)

Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (300000) -- earlier messages are lost while the roll starts

assert (ARDOUR.LuaAPI.set_processor_param (plugin, 0, 0.5))
local parser = ARDOUR.RawMidiParser ()
for _, byte in ipairs ({ 0x90, 60, 100, 0x80, 60, 0 }) do
    if parser:process_byte (byte) then
        keyboard:write (parser:midi_buffer (), parser:buffer_size (), 0)
    end
end

ARDOUR.LuaAPI.usleep (500000)
Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (100000)

local counts = counter:to_insert ():plugin (0):to_luaproc ():shmem ():to_int (0):array ()
print (string.format ("counted: messages %d, value-x-cc %d, note-ons %d", counts[1], counts[2], counts[3]))
close_session ()
