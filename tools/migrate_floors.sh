#!/usr/bin/env bash
# Rewrites includes and names after the engine's folders were split into floors. Idempotent:
# run it again after merging a branch that still uses the old paths or names.
#   tools/migrate_floors.sh            (from the repository root)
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
