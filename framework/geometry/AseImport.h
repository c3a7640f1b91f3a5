#pragma once
// Reads a model from an ASCII scene export ("<name>.ase") into mesh data: its
// materials, one part of loose triangles per geometry object, converted to
// the game's y-up space ((x, y, z) becomes (x, z, y), face corners A, B, C
// become 0, 2, 1, texture (u, v) becomes (u, 1 - v)). With optimise the
// parts are then stripped.
//
// Only the lines the game uses are read; a line's first token selects it,
// compared exactly. Lines whose numbers name a vertex, face or material the
// file did not announce are passed over.

class Mesh;
class MeshData;

// True when the file could be opened, whatever it held.
bool ImportAse(MeshData& data, Mesh* mesh, const char* name, bool optimise);
