#!/usr/bin/env bash
# Rewrites includes and names after the engine's folders were split into floors. Idempotent:
# run it again after merging a branch that still uses the old paths or names.
#   tools/migrate_floors.sh            (from the repository root)
#
# The moves it follows (made once, with git mv):
#   engine/app/{Log,ClassStatics,Random,Application}.{h,cpp}   -> engine/base/
#   engine/physics/{PhysicsWorld.{h,cpp},ColliderShape.{h,cpp},PhysicsContactFilter.h}
#                                                              -> engine/physics/detail/
#   engine/render/Bounds.h                                     -> engine/math/Bounds.h
#   engine/render/FrameDrawBuilder.{h,cpp}                     -> engine/app/
#   ORVIK_COMPONENT                -> engine/scene/ComponentName.h (new)
#   EnumNames, ORVIK_ENUM_NAMES    -> engine/serialize/EnumNames.h (new)
# Not a text rewrite: Engine::current() in lower floors became Scene::current() and
# AnalyticsOutbox::dataFolder(); the test harness's world-to-screen default moved from
# engine/render/CameraList.cpp into engine/testing.
set -euo pipefail
cd "$(dirname "$0")/.."

dirs=()
for d in engine game apps tests bench fuzz tools; do [[ -d $d ]] && dirs+=("$d"); done
files() { find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) ! -path 'tools/migrate_floors.sh'; }

# 1. The ground floor: log, class-wide values, random source, device services.
files | xargs sed -i -E \
    -e 's#"engine/app/(Log|ClassStatics|Random|Application)\.h"#"engine/base/\1.h"#g'

# 2. Box2D-facing physics headers are internal to engine/physics.
files | xargs sed -i -E \
    -e 's#"engine/physics/(PhysicsWorld|ColliderShape|PhysicsContactFilter)\.h"#"engine/physics/detail/\1.h"#g'
# 3. Component headers take the small macro header instead of the registry, the field codecs
#    and JSON; the source files that register a schema include the registry themselves.
registry='#include "engine/serialize/ComponentRegistry.h"'
touched=()
for h in $(files | grep '\.h$' | xargs grep -l "^$registry" || true); do
    case $h in engine/serialize/*) continue ;; esac
    if grep -qE 'Schema<|ComponentRegistry::|ComponentType|FieldCodec|FieldInfo|LoadContext|CloneContext|\bJson\b' "$h"; then
        continue
    fi
    if grep -q 'ORVIK_ENUM_NAMES' "$h"; then
        sed -i "s|^$registry|#include \"engine/scene/ComponentName.h\"\n#include \"engine/serialize/EnumNames.h\"|" "$h"
    else
        sed -i "s|^$registry|#include \"engine/scene/ComponentName.h\"|" "$h"
    fi
    touched+=("$h")
done
for c in $(files | grep '\.cpp$' | xargs grep -l 'ORVIK_REGISTER_COMPONENT' || true); do
    grep -q "^$registry" "$c" && continue
    first_engine=$(grep -m1 -n '^#include "engine/' "$c" | cut -d: -f1 || true)
    if [[ -n $first_engine && $first_engine -gt 1 ]]; then
        sed -i "${first_engine}i $registry" "$c"  # into the engine block; sorted below
    else
        sed -i "0,/^#include .*/s||&\n\n$registry|" "$c"  # after the file's own header
    fi
    touched+=("$c")
done
if [[ ${#touched[@]} -gt 0 ]] && command -v clang-format >/dev/null; then
    clang-format -i "${touched[@]}"
fi

# 4. Shared geometry sits in engine/math; the frame of world and interface is assembled above
#    both, in engine/app.
files | xargs sed -i -E \
    -e 's#"engine/render/Bounds\.h"#"engine/math/Bounds.h"#g' \
    -e 's#"engine/render/FrameDrawBuilder\.h"#"engine/app/FrameDrawBuilder.h"#g'

# 5. Names follow docs/NAMING.md: an operation that runs hooks is PascalCase; private helpers are
#    camelCase.
files | xargs sed -i -E \
    -e 's/\bsetEnabled\(/SetEnabled(/g'
physics_world=(engine/physics/detail/PhysicsWorld.h engine/physics/detail/PhysicsWorld.cpp)
for f in "${physics_world[@]}"; do
    [[ -f $f ]] || continue
    sed -i -E \
        -e 's/\bSyncBody\(/syncBody(/g' -e 's/\bSyncCollider\(/syncCollider(/g' \
        -e 's/\bSyncColliders\(/syncColliders(/g' -e 's/\bApplyMass\(/applyMass(/g' \
        -e 's/\bRebuildJoint\(/rebuildJoint(/g' -e 's/\bDropFixture\(/dropFixture(/g' \
        -e 's/\bDropOwnBody\(/dropOwnBody(/g' -e 's/\bLeaveTree\(/leaveTree(/g' \
        -e 's/\bWriteBack\(/writeBack(/g' -e 's/\bDeliver\(/deliver(/g' \
        -e 's/\bSortByDepth\(/sortByDepth(/g' -e 's/\bReadSettings\(/readSettings(/g' \
        -e 's/\bFixturesAllowed\(/fixturesAllowed(/g' -e 's/\bFindAttached\(/findAttached(/g' \
        -e 's/\bDetectTriggers\(/detectTriggers(/g' -e 's/\bBodyObjectOf\(/bodyObjectOf(/g' \
        -e 's/\bPairAllowed\(/pairAllowed(/g' -e 's/\bHittable\(/hittable(/g' \
        -e 's/(^|[^.])\bOverlapping\(/\1overlapping(/g' "$f"
done
