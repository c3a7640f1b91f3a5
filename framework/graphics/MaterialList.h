#pragma once
// A replacement set of materials for drawing a mesh in other colours: one
// entry per part, taken in order while the mesh draws. The list holds its
// own copies, or (borrowed) pointers to materials someone else owns.

#include <vector>

#include "framework/graphics/Material.h"

class MaterialList {
public:
    MaterialList() = default;
    MaterialList(const MaterialList&) = delete;
    MaterialList& operator=(const MaterialList&) = delete;
    virtual ~MaterialList();

    // Not borrowed: appends a copy. Borrowed: appends the pointer itself
    // (set mBorrowed before adding).
    void Add(Material* material);
    void Add(const Material& material);
    // Deletes the copies (never borrowed materials) and empties the list.
    void Clear();

    int Count() const { return int(mMaterials.size()); }
    Material* At(int index) const;
    // Walking the list while a mesh draws: Rewind, then Next once per part
    // (null past the end).
    void Rewind() { mPosition = 0; }
    Material* Next();

    std::vector<Material*> mMaterials;
    int mPosition = 0;
    bool mBorrowed = false;
};
