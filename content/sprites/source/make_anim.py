#!/usr/bin/env python3
"""Writes the animator controllers of the two characters and of the walk-target marker.

Run from the repository root:  python3 content/sprites/source/make_anim.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "anim")

def frames(who, name, n):
    return [f"sprites/characters/{who}/{name}_{i}" for i in range(n)]

def cond(p, mode=None, th=None):
    c = {"parameter": p}
    if mode: c["mode"] = mode
    if th is not None: c["threshold"] = th
    return c

def character(who):
    params = [{"name": n, "type": "bool"} for n in
              ("moving", "climb", "climbDiagonal", "accelerometer", "cantMove", "grade", "gradeDireita",
               "gradeEsquerda", "saindoLivro", "usaChave")]
    params.append({"name": "direction", "type": "float", "default": 90})
    triggers = ["resetSleep", "sleeping", "changeCharacter", "catchChave", "gradeEnd", "surpreso", "confuse", "endConfuse"]
    if who == "lunessa":
        triggers += ["jump", "endJump"]
    params += [{"name": t, "type": "trigger"} for t in triggers]

    walking = [cond("moving"), cond("climb", "false")]
    base = {
        "name": "Base Layer", "defaultState": "Idle",
        "states": [
            {"name": "Idle", "tag": "idle", "length": 1.0, "frames": frames(who, "idle_down", 2), "fps": 2},
            {"name": "Idle_Up", "tag": "idle", "length": 1.0, "frames": frames(who, "idle_up", 1)},
            {"name": "Idle_Side", "tag": "idle", "length": 1.0, "frames": frames(who, "idle_side", 1)},
            {"name": "Walk_Down", "tag": "walk", "length": 0.5, "frames": frames(who, "walk_down", 4), "fps": 8},
            {"name": "Walk_Up", "tag": "walk", "length": 0.5, "frames": frames(who, "walk_up", 4), "fps": 8},
            {"name": "Walk_Right", "tag": "walk", "length": 0.5, "frames": frames(who, "walk_side", 4), "fps": 8},
            {"name": "Walk_Left", "tag": "walk", "length": 0.5, "frames": frames(who, "walk_side", 4), "fps": 8},
            {"name": "Sleep", "tag": "idle", "length": 1.5, "frames": frames(who, "sleep", 2), "fps": 1.5},
            {"name": "Accelerometer", "length": 0.7, "frames": frames(who, "tilt", 2), "fps": 3},
            {"name": "Climb", "length": 0.5, "frames": frames(who, "climb", 2), "fps": 4},
            {"name": "ClimbDiagonal", "length": 0.5, "frames": frames(who, "climb", 2), "fps": 4},
        ],
        "transitions": [
            # Walking: the sprite is mirrored by the controller while "direction" says left.
            {"from": "*", "to": "Walk_Left", "conditions": walking + [cond("direction", "less", 67)]},
            {"from": "*", "to": "Walk_Left", "conditions": walking + [cond("direction", "greater", 292)]},
            {"from": "*", "to": "Walk_Down",
             "conditions": walking + [cond("direction", "greater", 66.99), cond("direction", "less", 113)]},
            {"from": "*", "to": "Walk_Right",
             "conditions": walking + [cond("direction", "greater", 112.99), cond("direction", "less", 247)]},
            {"from": "*", "to": "Walk_Up",
             "conditions": walking + [cond("direction", "greater", 246.99), cond("direction", "less", 292.01)]},
            {"from": "*", "to": "ClimbDiagonal", "conditions": [cond("climbDiagonal")]},
            {"from": "*", "to": "Climb", "conditions": [cond("climb"), cond("climbDiagonal", "false")]},
            {"from": "*", "to": "Accelerometer", "conditions": [cond("accelerometer"), cond("moving", "false"),
                                                                 cond("climb", "false")]},
            {"from": "Walk_Down", "to": "Idle", "conditions": [cond("moving", "false")]},
            {"from": "Walk_Up", "to": "Idle_Up", "conditions": [cond("moving", "false")]},
            {"from": "Walk_Right", "to": "Idle_Side", "conditions": [cond("moving", "false")]},
            {"from": "Walk_Left", "to": "Idle_Side", "conditions": [cond("moving", "false")]},
            {"from": "Idle", "to": "Sleep", "conditions": [cond("sleeping")]},
            {"from": "Idle_Up", "to": "Sleep", "conditions": [cond("sleeping")]},
            {"from": "Idle_Side", "to": "Sleep", "conditions": [cond("sleeping")]},
            {"from": "Sleep", "to": "Idle", "conditions": [cond("resetSleep")]},
            {"from": "Accelerometer", "to": "Idle", "conditions": [cond("accelerometer", "false")]},
            {"from": "Climb", "to": "Idle", "conditions": [cond("climb", "false")]},
            {"from": "ClimbDiagonal", "to": "Idle", "conditions": [cond("climbDiagonal", "false")]},
        ],
    }
    switch = "OrvikToLunessa" if who == "orvik" else "LunessaToOrvik"
    actions = {
        "name": "Actions", "defaultState": "Idle",
        "states": [
            {"name": "Idle", "length": 1.0},
            {"name": "CatchChave", "length": 1.5, "loop": False, "frames": frames(who, "catch_key", 2), "fps": 4},
            {"name": "UseChave", "length": 1.5, "loop": False, "frames": frames(who, "use_key", 1)},
            {"name": "Confuso", "length": 1.5, "loop": False, "frames": frames(who, "confused", 2), "fps": 2},
            {"name": "Surpreso", "length": 1.0, "loop": False, "frames": frames(who, "surprised", 1)},
            {"name": "SaindoLivro", "length": 0.5, "frames": frames(who, "book_leave", 2), "fps": 6},
            {"name": "caraNoChao", "length": 1.5, "loop": False, "frames": frames(who, "face_down", 1)},
            {"name": switch, "length": 0.8, "loop": False, "frames": frames(who, "switch", 2), "fps": 5},
        ],
        "transitions": [
            {"from": "Idle", "to": "CatchChave", "conditions": [cond("catchChave")]},
            {"from": "CatchChave", "to": "Idle", "exitTime": 1},
            {"from": "Idle", "to": "UseChave", "conditions": [cond("usaChave")]},
            {"from": "UseChave", "to": "Idle", "conditions": [cond("usaChave", "false")]},
            {"from": "Idle", "to": "Confuso", "conditions": [cond("confuse")]},
            {"from": "Confuso", "to": "Idle", "conditions": [cond("endConfuse")]},
            {"from": "Confuso", "to": "Idle", "exitTime": 1},
            {"from": "Idle", "to": "Surpreso", "conditions": [cond("surpreso")]},
            {"from": "Surpreso", "to": "Idle", "exitTime": 1},
            {"from": "*", "to": "SaindoLivro", "conditions": [cond("saindoLivro")]},
            {"from": "SaindoLivro", "to": "caraNoChao", "conditions": [cond("saindoLivro", "false")]},
            {"from": "caraNoChao", "to": "Idle", "exitTime": 1},
            {"from": "Idle", "to": switch, "conditions": [cond("changeCharacter")]},
            {"from": switch, "to": "Idle", "exitTime": 1},
        ],
    }
    if who == "lunessa":
        actions["states"] += [
            {"name": "Jump", "length": 0.5, "frames": frames(who, "jump", 1)},
            {"name": "PousoJump", "length": 0.6, "loop": False, "frames": frames(who, "land", 1)},
        ]
        actions["transitions"] += [
            {"from": "*", "to": "Jump", "conditions": [cond("jump")]},
            {"from": "Jump", "to": "PousoJump", "conditions": [cond("endJump")]},
            {"from": "PousoJump", "to": "Idle", "exitTime": 1},
        ]
    layers = [base, actions]
    if who == "orvik":
        layers.append({
            "name": "Grade", "defaultState": "New State",
            "states": [
                {"name": "New State", "length": 1.0},
                {"name": "Grade", "length": 1.0, "frames": frames(who, "grate", 1)},
            ],
            "transitions": [
                {"from": "New State", "to": "Grade", "conditions": [cond("grade")]},
                {"from": "Grade", "to": "New State", "conditions": [cond("gradeEnd")]},
                {"from": "Grade", "to": "New State", "conditions": [cond("grade", "false")]},
            ],
        })
    return {"parameters": params, "layers": layers}

def marker():
    m = lambda n, c: [f"sprites/marker/{n}_{i}" for i in range(c)]
    return {
        "parameters": [{"name": "click", "type": "bool"}, {"name": "endClick", "type": "trigger"}],
        "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "length": 1.0, "frames": ["sprites/marker/empty"]},
            {"name": "Pressed", "length": 0.3, "frames": m("press", 3), "fps": 10},
            {"name": "Walking", "length": 0.5, "frames": m("walk", 4), "fps": 8},
            {"name": "Arrived", "length": 0.375, "loop": False, "frames": m("arrive", 3), "fps": 8},
        ],
        "transitions": [
            {"from": "Hidden", "to": "Pressed", "conditions": [cond("click")]},
            {"from": "Walking", "to": "Pressed", "conditions": [cond("click")]},
            {"from": "Arrived", "to": "Pressed", "conditions": [cond("click")]},
            {"from": "Pressed", "to": "Arrived", "conditions": [cond("endClick")]},
            {"from": "Pressed", "to": "Walking", "conditions": [cond("click", "false")]},
            {"from": "Walking", "to": "Arrived", "conditions": [cond("endClick")]},
            {"from": "Hidden", "to": "Arrived", "conditions": [cond("endClick")]},
            {"from": "Arrived", "to": "Hidden", "exitTime": 1},
        ],
    }

def dump(name, doc, note):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write("// " + note + "\n")
        json.dump(doc, f, indent=2)
        f.write("\n")

dump("orvik", character("orvik"), "Orvik, the main character. Layer 0 walks (four directions; left is the right-facing walk mirrored by PlayerController), idles, sleeps, tilts and climbs; layer 1 plays the short actions over it and rests in Idle; layer 2 is the grate.")
dump("lunessa", character("lunessa"), "Lunessa, the second character: as Orvik's controller, with her jump and landing on layer 1 and no grate layer.")
dump("walk_target", marker(), "The walk target's marker: a ring while the finger is down (click), a bouncing arrow while the walk runs, a burst at the end (endClick).")
