"""Content of the GoblinArcher kit: its unit class and its two buff templates.

gen_content.py calls `write_content(gen)` after writing the defaults; the templates here are
built with the generator's own helpers, so the looks stay alike.
"""

KIND = "GoblinArcher"  # the unit kind whose template names the kit class

GREEN = (0.4, 0.9, 0.3)
LIME = (0.75, 1.0, 0.35)


def _glow(emitter, colour, budget):
    # The buffs set maxParticles themselves (0 while dark) and restart the object to apply it.
    # The template holds the largest budget the buff sets, so that the copy's first play reserves
    # the particle buffer once and a brighter glow later needs no new memory.
    return {"name": "Glow", "components": [
        emitter(colour, True, maxParticles=budget, startSpeed=0.3, startSize=0.12,
                radius=0.15)]}


def _passive(renderer, emitter):
    """The double shot: a glow at the feet while primed and a ring shown with it."""
    return {"components": [{"type": "BuffGoblinArcherPassive", "startPar": "StartPar"}],
            "children": [_glow(emitter, LIME, 20),
                         {"name": "StartPar", "active": False, "position": [0, 0.05, 0],
                          "components": [renderer("cylinder", LIME, 0.5, radius=0.7,
                                                  height=0.02)]}]}


def _ultimate(renderer, emitter):
    """The magic arrow's charge: a glow on the right hand that grows with the charge."""
    return {"components": [{"type": "BuffGoblinArcherUltimate"}],
            "children": [_glow(emitter, GREEN, 30)]}


TEMPLATES = {"GoblinArcherPassive": _passive, "GoblinArcherUltimate": _ultimate}


def write_content(gen):
    """Writes the kit's files over the defaults, through the generator module `gen`."""
    unit = gen.unit_template(KIND)
    unit["components"][0]["type"] = KIND
    gen.write(f"templates/units/{KIND}.json", unit)
    for name, build in TEMPLATES.items():
        gen.write(f"templates/buff/{name}.json", build(gen.renderer, gen.emitter))
