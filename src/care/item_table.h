#pragma once
#include <span>
#include <string>

#include "care/care_steps.h"

namespace tc::care {

enum class Compared { Name, Tag, TagOnPickUpNameOnRelease };

// One row of the item table: the standard pick-up steps (scale to pickUpScale, store the anchor,
// picked sound) and the row's extras on drag begin; the standard release steps (scale to
// releaseScale, back to the anchor) and the row's extras on drag end.
struct ItemRow {
    const char* key;
    Compared by;
    float pickUpScale;
    Steps pickUp;  // null: none
    float releaseScale;
    Steps release;  // null: none
    bool pickSound = true;
};

std::span<const ItemRow> itemTable();
// A row as reports name it: `name:waterbottle`, `tag:food`, `tag/name:spoon`.
std::string rowName(const ItemRow& row);
bool matchesOnPickUp(const ItemRow& row, const Object& item);
bool matchesOnRelease(const ItemRow& row, const Object& item);

}  // namespace tc::care
