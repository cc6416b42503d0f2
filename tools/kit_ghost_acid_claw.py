"""The GhostAcidClaw kit's content: the ghost's class in its unit template, the claw wave it
throws, and its two buff
templates: the claw charge (three claw glows the buff shows while the claws are charged) and
the blink's veil (the generic ring).

The generic clip set serves the kit as it is: the attack, skill and ultimate clips each raise
one Touch that ends the cast, the skill and ultimate a Spell before it.

Called by gen_content.main() after the defaults are written; `gen` is the gen_content module.
"""

KIND = "GhostAcidClaw"
GLOW = (0.55, 1.0, 0.2)
# The three glows sit over the claw hand, one above the other.
POINTS = {"point1": [0.35, 0.9, 0.3], "point2": [0.35, 1.1, 0.3], "point3": [0.35, 1.3, 0.3]}


# The wave flies 2.5 units up; its volume reaches down to the ground so that it strikes units of
# every height it passes, and its look is a tall green crescent of claw marks.
WAVE_HEIGHT = 2.5
WAVE_WIDTH = 1.4


def claw_wave(gen):
    record = gen.bullet_template("Bullet_Slash_Green")
    record["components"][0] = {"type": "BoxCollider", "isTrigger": True,
                               "center": [0, -WAVE_HEIGHT / 2, 0],
                               "size": [WAVE_WIDTH, WAVE_HEIGHT + 0.3, 0.5]}
    record["children"] = [c for c in record["children"] if c["name"] != "Halo"]
    for child in record["children"]:
        if child["name"] == "Look":
            child["position"] = [0, -1.2, 0]
            child["components"] = [gen.renderer("box", gen.glowing(GLOW, 1.4), 0.8,
                                                size=[WAVE_WIDTH, 1.6, 0.12])]
        elif child["name"] == "Trail":
            child["position"] = [0, -1.2, 0]
            for c in child["components"]:
                if c["type"] == "TrailRenderer":
                    c["startWidth"] = WAVE_WIDTH
    # Its volume's footprint on the ground under it.
    record["components"].append(gen.area_decal(GLOW, size=(WAVE_WIDTH, 0.5),
                                               offset=[0, -WAVE_HEIGHT, 0], openTime=0.0))
    return record


def unit_template(gen):
    record = gen.unit_template(KIND)
    record["components"][0]["type"] = KIND
    return record


def passive_buff(gen):
    record = gen.buff_template("GhostAcidClawPassive")
    fields = {"type": "BuffGhostAcidClawPassive"}
    for field, position in POINTS.items():
        name = field.capitalize()
        fields[field] = name
        record["children"].append({"name": name, "position": position, "components": [
            gen.emitter(GLOW, True, maxParticles=12, emissionRate=15.0, startSpeed=0.1,
                        startSize=0.12, radius=0.08)]})
    record["components"] = [fields]
    return record


def skill_buff(gen):
    record = gen.buff_template("GhostAcidClawSkill")
    record["components"] = [{"type": "BuffGhostAcidClawSkill"}]
    return record


def write_content(gen):
    gen.write(f"templates/units/{KIND}.json", unit_template(gen))
    gen.write("templates/bullets/Bullet_Slash_Green.json", claw_wave(gen))
    gen.write("templates/buff/GhostAcidClawPassive.json", passive_buff(gen))
    gen.write("templates/buff/GhostAcidClawSkill.json", skill_buff(gen))
