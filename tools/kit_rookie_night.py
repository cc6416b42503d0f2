"""The RookieNight kit's content: the hero's class in its unit template, the timing of its
stance and revival clips, and its three buff templates, each carrying its buff class and one
particle emitter (the glow whose particle count the kit sets).

gen_content.py writes these files after the generic ones, so they replace the generic buff
rings and the base-class unit template of the kind.
"""

KIND = "RookieNight"

# The stance renews its buff at every hit of the looping clip and the buff outlives a hit by
# 1 s, so one loop of the clip must stay shorter than that. The revival clip raises the hit
# that starts the passive's protected phase.
CLIPS = {
    "skill": {"length": 0.8, "events": [{"time": 0.2, "op": "Spell"},
                                        {"time": 0.4, "op": "Touch", "text": "middle"}]},
    "passive": {"length": 1.2, "events": [{"time": 0.6, "op": "Touch", "text": "middle"}]},
}

# Buff entry: (class, glow colour, glow radius, ring or none). The ultimate's glow sits on the
# right hand and has no ring.
BUFFS = {
    "RookieNightPassive": ("BuffRookieNightPassive", (1.0, 0.85, 0.3), 0.5, True),
    "RookieNightSkill": ("BuffRookieNightSkill", (0.45, 0.97, 1.0), 0.7, True),
    "RookieNightUltimate": ("BuffRookieNightUltimate", (1.0, 0.25, 0.15), 0.15, False),
}


def glow(colour, radius):
    # The buffs set maxParticles themselves; the template holds the largest count they set (30),
    # so a copy's first play reserves its particle buffer once and a brighter glow needs no more.
    return {"type": "ParticleEmitter", "startColor": [*colour, 1], "looping": True,
            "playOnAwake": True, "maxParticles": 30, "burstCount": 0, "emissionRate": 20.0,
            "startLifetime": 0.6, "startSpeed": 0.4, "startSize": 0.12, "duration": 1.0,
            "shape": "sphere", "radius": radius}


def buff_template(entry):
    cls, colour, radius, ring = BUFFS[entry]
    children = [{"name": "Glow", "position": [0, 0.6 if ring else 0, 0],
                 "components": [glow(colour, radius)]}]
    if ring:
        children.append({"name": "Ring", "position": [0, 0.05, 0], "components": [
            {"type": "MeshRenderer", "mesh": "cylinder", "castShadow": False,
             "material": {"color": [*colour, 0.5]}, "radius": 0.7, "height": 0.02}]})
    return {"components": [{"type": cls}], "children": children}


def files(unit_template, unit_clips):
    """(path under data/, record) of every file of the kit; `unit_template` and `unit_clips`
    are the generator's builders of a kind's generic template and clip set."""
    unit = unit_template(KIND)
    unit["components"][0]["type"] = KIND
    clips = unit_clips(KIND)
    clips["clips"].update(CLIPS)
    out = [(f"templates/units/{KIND}.json", unit), (f"clips/{KIND}.json", clips)]
    out += [(f"templates/buff/{name}.json", buff_template(name)) for name in BUFFS]
    return out


def write_content(gen):
    """Writes the kit's files over the defaults, through the generator module `gen`."""
    for path, record in files(gen.unit_template, gen.unit_clips):
        gen.write(path, record)
