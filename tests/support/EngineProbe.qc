// Compiled after the shared fixtures' defs.qc into the empty game's progs.dat. When the world
// spawns its player start, this traces lines from it through the world's nodes and drops boxes of
// the player's and the large monsters' sizes through its clip nodes, and prints where each stops:
// two maps of the same world, in any of the engine's formats, print the same lines. The functions
// after defs.qc's system globals and fields leave the CRC the engine checks as it is.
float(vector point) pointcontents = #41;
void(vector start, vector end, float nomonsters, entity forent) traceline = #16;
string(float value) ftos = #26;
string(vector value) vtos = #27;
void(string name, string value) cvar_set = #72;
float() droptofloor = #34;
void(entity e, vector smallest, vector largest) setsize = #4;
void(entity e, vector place) setorigin = #2;

// Drops self from Start in the box Smallest to Largest: whether it landed, and where it stopped.
void(vector start, vector smallest, vector largest) ProbeDrop = {
    setorigin(self, start);
    setsize(self, smallest, largest);
    dprint(" drop ");
    dprint(ftos(droptofloor()));
    dprint(vtos(self.origin));
};

void(vector start, vector end) ProbeLine = {
    local vector middle;
    traceline(start, end, 1, self);
    dprint("probe ");
    dprint(vtos(trace_endpos));
    dprint(" contents ");
    dprint(ftos(pointcontents(end)));
    middle = (start + trace_endpos) * 0.5;
    ProbeDrop(middle, '-16 -16 -24', '16 16 32');
    ProbeDrop(middle, '-32 -32 -24', '32 32 64');
    dprint("\n");
};

void() info_player_start = {
    local vector start;
    start = self.origin;
    // dprint prints only for developers; nothing else prints while this runs.
    cvar_set("developer", "1");
    ProbeLine(start, start + '4096 0 0');
    ProbeLine(start, start - '4096 0 0');
    ProbeLine(start, start + '0 4096 0');
    ProbeLine(start, start - '0 4096 0');
    ProbeLine(start, start + '0 0 4096');
    ProbeLine(start, start - '0 0 4096');
    ProbeLine(start, start + '3000 2000 -1000');
    ProbeLine(start, start + '-2000 3000 -2500');
    ProbeLine(start, start + '1500 -3500 -3000');
    cvar_set("developer", "0");
};
