/*
 * Holds one fixed table that pairs the name of each sound effect with a voice, a set of numbers
 * that shape it and a closing flag that marks loops. Nothing is synthesised here: the one function
 * hands the table out, and turning a row into samples is left to its callers. The order of the
 * rows counts as much as their values, because the header promises the order in which the game
 * queues its sounds. A row put in the middle moves every later sound one place on.
 */
#include "tools/content/SoundRecipes.h"

namespace content {

// Each effect is a short synthesised sound that suggests its event: knocks
// and thumps for impacts, sweeps for pops and launches, noise for saws,
// wind and sizzling. The loops (rolling, creaking, fans, saws, sizzling)
// run seamlessly end to start.
const std::vector<SoundRecipe>& SoundRecipes() {
    using V = Voice;
    // The table is built on the first call and shared by all later ones. Values bind to the fields
    // of SoundRecipe by position alone, so two neighbouring numbers swapped by mistake still
    // compile and only change the sound. The rows flagged true are exactly those whose third
    // number from the end is 0, as in roll with 0, 0, true against collide with 18, 0.2, false;
    // keep the two together when adding a loop. The doubled backslash in a name is a single one in
    // the string, and no name carries a file extension.
    static const std::vector<SoundRecipe> list = {
        {"sounds\\collide", V::Thump, 0.18f, 220, 90, 18, 0.2f, false},
        {"sounds\\roll", V::Noise, 0.8f, 180, 180, 0, 0, true},
        {"sounds\\whistle", V::Chirp, 0.7f, 1900, 2100, 1.5f, 0.05f, false},
        {"sounds\\bumper", V::Square, 0.25f, 660, 330, 10, 0, false},
        {"sounds\\ballbreak", V::Noise, 0.6f, 5000, 1500, 6, 0, false},
        {"sounds\\ballbreaksmall", V::Noise, 0.35f, 7000, 2500, 9, 0, false},
        {"sounds\\thwomp", V::Thump, 0.45f, 120, 40, 7, 0.3f, false},
        {"sounds\\snap", V::Noise, 0.12f, 6000, 3000, 30, 0, false},
        {"sounds\\popup", V::Tone, 0.25f, 300, 900, 8, 0, false},
        {"sounds\\dropin", V::Tone, 0.45f, 900, 200, 5, 0.1f, false},
        {"sounds\\dropinshort", V::Tone, 0.22f, 900, 300, 9, 0.1f, false},
        {"sounds\\popout", V::Tone, 0.3f, 250, 1000, 7, 0.1f, false},
        {"sounds\\pipebump1", V::Thump, 0.2f, 320, 200, 14, 0.1f, false},
        {"sounds\\pipebump2", V::Thump, 0.2f, 380, 240, 14, 0.1f, false},
        {"sounds\\pipebump3", V::Thump, 0.2f, 450, 280, 14, 0.1f, false},
        {"sounds\\gearclank", V::Bell, 0.15f, 700, 650, 20, 0.3f, false},
        {"sounds\\bridgeslam", V::Thump, 0.5f, 90, 35, 6, 0.45f, false},
        {"sounds\\platformtick", V::Square, 0.06f, 1200, 1100, 40, 0.2f, false},
        {"sounds\\gluestuck", V::Tone, 0.4f, 180, 80, 6, 0.25f, false},
        {"sounds\\bubble1", V::Tone, 0.15f, 400, 1200, 14, 0, false},
        {"sounds\\bubble2", V::Tone, 0.15f, 500, 1500, 14, 0, false},
        {"sounds\\wheelcreak", V::Buzz, 1.2f, 90, 110, 0, 0.15f, true},
        {"sounds\\catapult", V::Noise, 0.5f, 800, 3000, 4, 0, false},
        {"sounds\\trapdoor", V::Thump, 0.35f, 160, 60, 8, 0.35f, false},
        {"sounds\\fwing", V::Tone, 0.3f, 400, 1600, 5, 0.1f, false},
        {"sounds\\clink", V::Bell, 0.3f, 1500, 1500, 10, 0, false},
        {"sounds\\whoosh", V::Noise, 0.45f, 600, 2400, 4, 0, false},
        {"sounds\\chomp", V::Thump, 0.2f, 260, 120, 15, 0.4f, false},
        {"sounds\\fan-start", V::Buzz, 0.8f, 40, 120, 1, 0.3f, false},
        {"sounds\\fan-blow", V::Noise, 1.0f, 500, 500, 0, 0, true},
        {"sounds\\crack", V::Noise, 0.2f, 8000, 4000, 18, 0, false},
        {"sounds\\crumble", V::Noise, 0.7f, 1200, 300, 4, 0, false},
        {"sounds\\sawstartup", V::Buzz, 0.9f, 60, 400, 1, 0.2f, false},
        {"sounds\\sawcut", V::Buzz, 0.4f, 500, 380, 5, 0.4f, false},
        {"sounds\\minipop", V::Tone, 0.1f, 800, 1400, 20, 0, false},
        {"sounds\\bell", V::Bell, 1.2f, 880, 880, 2.5f, 0, false},
        {"sounds\\zip", V::Tone, 0.25f, 600, 2400, 6, 0.05f, false},
        {"sounds\\ting", V::Bell, 0.4f, 2200, 2200, 7, 0, false},
        {"sounds\\shrink", V::Tone, 0.5f, 1400, 300, 2, 0, false},
        {"sounds\\grow", V::Tone, 0.5f, 300, 1400, 2, 0, false},
        {"sounds\\tweet", V::Chirp, 0.35f, 2500, 3400, 4, 0, false},
        {"sounds\\creakyplatform", V::Buzz, 1.0f, 70, 95, 0, 0.2f, true},
        {"sounds\\wubba", V::Tone, 0.5f, 120, 240, 3, 0, false},
        {"sounds\\saw", V::Buzz, 0.6f, 420, 420, 0, 0.35f, true},
        {"sounds\\sawspeedy", V::Buzz, 0.5f, 700, 700, 0, 0.35f, true},
        {"sounds\\dawgstep1", V::Thump, 0.25f, 110, 60, 10, 0.3f, false},
        {"sounds\\dawgstep2", V::Thump, 0.25f, 140, 70, 10, 0.3f, false},
        {"sounds\\dawgsmash", V::Thump, 0.6f, 80, 30, 5, 0.5f, false},
        {"sounds\\sizzle", V::Noise, 0.7f, 6000, 6000, 0, 0, true},
        {"sounds\\explode", V::Noise, 0.9f, 2000, 200, 3, 0, false},
        {"sounds\\vac-o-sux", V::Noise, 1.0f, 300, 1800, 1, 0, false},
        {"sounds\\speedcylinder", V::Buzz, 0.8f, 100, 600, 1, 0.1f, false},
        {"sounds\\bonuspop", V::Square, 0.3f, 520, 1040, 6, 0, false},
        {"sounds\\buzzbonus", V::Buzz, 0.5f, 220, 220, 3, 0, false},
        {"sounds\\breakbridge", V::Noise, 0.8f, 1500, 250, 3, 0, false},
        {"sounds\\unlock", V::Square, 0.6f, 440, 1760, 2, 0, false},
        {"sounds\\NeonRide", V::Tone, 0.6f, 200, 500, 2, 0.05f, false},
        {"sounds\\NeonFlicker", V::Buzz, 0.1f, 120, 120, 15, 0.3f, false},
        {"sounds\\ZoopDown", V::Tone, 0.4f, 1600, 200, 3, 0, false},
        {"sounds\\LightsOff", V::Thump, 0.5f, 300, 50, 4, 0.2f, false},
        {"sounds\\GlassBonus", V::Bell, 0.7f, 1800, 1800, 4, 0.1f, false},
    };
    // Callers get a reference to the static table, not a copy, and as it is const and never
    // resized, pointers to its rows stay good until the statics are destroyed at exit. A static
    // object built before the first call outlives the table, so its destructor must not read it.
    return list;
}

}  // namespace content
