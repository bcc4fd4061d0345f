ardour {
    ["type"]    = "dsp",
    name        = "morvane MIDI counter",
    category    = "Utility",
    license     = "GPL-3.0-or-later",
    author      = "morvane",
    description = [[Passes MIDI on and counts, in its shared memory: every message, the Control Changes b0 15 3f, the note-ons]]
}

function dsp_ioconfig ()
    return { { midi_in = 1, midi_out = 1, audio_in = -1, audio_out = -1 } }
end

function dsp_init (rate)
    self:shmem ():allocate (3)
    self:shmem ():clear ()
end

function dsp_configure (ins, outs)
    n_out = outs
end

-- dsp_runmap rather than dsp_run: a dsp_run that copies midiin to midiout drops the MIDI.
function dsp_runmap (bufs, in_map, out_map, n_samples, offset)
    ARDOUR.DSP.process_map (bufs, n_out, in_map, out_map, n_samples, offset)

    local ib = in_map:get (ARDOUR.DataType ("midi"), 0)
    if ib == ARDOUR.ChanMapping.Invalid then return end

    local counts = self:shmem ():to_int (0):array ()

    for _, e in pairs (bufs:get_midi (ib):table ()) do
        local b = e:buffer ():array ()
        counts[1] = counts[1] + 1

        if e:size () == 3 and b[1] == 0xb0 and b[2] == 0x15 and b[3] == 0x3f then
            counts[2] = counts[2] + 1
        elseif e:size () == 3 and b[1] == 0x90 and b[3] > 0 then
            counts[3] = counts[3] + 1
        end
    end
end
