/*
 * Sorts components into the few kinds an interface walk tells apart. The casts run when a type
 * name is first met, and the answer is then kept for the life of the program.
 */
#include "engine/ui/UiComponentKind.h"

#include <cstring>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Known {
    const char* name;  // the address typeName() returned
    UiComponentKind kind;
};

// The first match wins, so the order of the tests decides for a class that fits several of them.
UiComponentKind classify(const Component& c) {
    if (dynamic_cast<const RectTransform*>(&c)) return UiComponentKind::RectTransform;
    if (dynamic_cast<const CanvasGroup*>(&c)) return UiComponentKind::CanvasGroup;
    if (dynamic_cast<const RectMask2D*>(&c) || dynamic_cast<const Mask*>(&c))
        return UiComponentKind::ClipMask;
    if (dynamic_cast<const Graphic*>(&c)) return UiComponentKind::Graphic;
    return UiComponentKind::Other;
}

}  // namespace

UiComponentKind KindOf(const Component& c) {
    static std::vector<Known> known;
    const char* name = c.typeName();
    if (!name || !*name) return classify(c);  // unregistered types have no name to remember
    for (const Known& k : known)
        if (k.name == name) return k.kind;
    for (const Known& k : known) {
        if (std::strcmp(k.name, name) == 0) {
            // The same text at another address: storing this pointer as well lets the next call
            // match in the first loop, without comparing text.
            known.push_back({name, k.kind});
            return k.kind;
        }
    }
    UiComponentKind kind = classify(c);
    known.push_back({name, kind});
    return kind;
}

}  // namespace engine
