/*
 * Keeps materials as raw pointers and steps through them with a cursor; mBorrowed decides both
 * whether Add copies and whether Clear deletes. The flag must therefore keep its value while the
 * list has entries.
 */
#include "framework/graphics/MaterialList.h"

MaterialList::~MaterialList() { Clear(); }

void MaterialList::Add(Material* material) {
    if (!material) return;
    mMaterials.push_back(mBorrowed ? material : new Material(*material));
}

void MaterialList::Add(const Material& material) {
    if (mBorrowed) {
        // A borrowed list keeps pointers; a temporary cannot be borrowed.
        mMaterials.push_back(const_cast<Material*>(&material));
        return;
    }
    mMaterials.push_back(new Material(material));
}

void MaterialList::Clear() {
    if (!mBorrowed)
        for (Material* m : mMaterials) delete m;
    mMaterials.clear();
    mPosition = 0;
}

Material* MaterialList::At(int index) const {
    return index >= 0 && index < Count() ? mMaterials[size_t(index)] : nullptr;
}

Material* MaterialList::Next() {
    Material* m = At(mPosition);
    // At the end the cursor stays put, so further calls return null too.
    if (m) ++mPosition;
    return m;
}
