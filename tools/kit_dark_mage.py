"""The dark mage's content over the generated defaults: its unit template (its own class, the
casting hands turned outwards so that the weaker barrage flames fan out), its clip set (a
barrage of three hit events), the aura buff with its emitter, and the two ultimate effects
with their trigger volumes.

Called by gen_content.main() after the defaults are written; `gen` is the gen_content module.
"""

KIND = "DarkMage"
HAND_YAW = 20  # degrees each casting hand points away from the facing
BURST_RADIUS = 3.4  # the burst covers what the cone spares (its inner radius)
CONE_CENTRE, CONE_RADIUS = 5.5, 3.5  # the cone's volume lies ahead of the mage


def unit_template(gen):
    record = gen.unit_template(KIND)
    record["components"][0]["type"] = KIND
    for child in record["children"]:
        if child["name"] == "bulletPosLeft":
            child["rotation"] = [0, -HAND_YAW, 0]
        elif child["name"] == "bulletPosRight":
            child["rotation"] = [0, HAND_YAW, 0]
    return record


def clips(gen):
    """The barrage: the left and right hands at half power (marching on), then a full-power
    flame straight ahead that ends the cast."""
    record = gen.unit_clips(KIND)
    record["clips"]["skill"] = {"length": 1.4, "events": [
        {"time": 0.27, "op": "Spell"},
        {"time": 0.5, "op": "Touch", "text": "left,0,0.5,1"},
        {"time": 0.75, "op": "Touch", "text": "right,0,0.5,1"},
        {"time": 1.0, "op": "Touch", "text": "middle,0,1"},
    ]}
    return record


def passive_buff(gen):
    """The aura: the buff class, the generated ring, and a flat ring emitter whose arc the buff
    grows as the next pulse nears."""
    record = gen.buff_template("DarkMagePassive")
    record["components"] = [{"type": "BuffDarkMagePassive"}]
    record["children"].append({"name": "Aura", "position": [0, 0.1, 0], "components": [
        gen.emitter((0.25, 0.0, 0.54), True, shape="circle", radius=3.0, arc=0.0,
                    startSpeed=0.1, startSize=0.2)]})
    return record


def ultimate_birth(gen):
    record = gen.effect_template("effects", "DarkMageUltimateBirth")
    record["components"] = [gen.trigger_sphere(BURST_RADIUS),
                            {"type": "EffectsBase", "destroyTime": 1.0, "disAbleTime": 0.2,
                             "ableTime": 0.0}]
    return record


def ultimate_cone(gen):
    record = gen.effect_template("effects", "DarkMageUltimate")
    volume = gen.trigger_sphere(CONE_RADIUS)
    volume["center"] = [0, 1.0, CONE_CENTRE]
    record["components"][0] = volume
    # The kit gives the lifetime; the template's is the fade-out of the flames once it ends.
    record["components"][1].update({"destroyTime": 1.0, "disAbleTime": 1.0})
    # On the ground: the volume's disc ahead of the mage, less what the cone spares around it.
    record["components"][2].update({"radius": CONE_RADIUS, "offset": [0, 0, CONE_CENTRE],
                                    "innerRadius": BURST_RADIUS})
    for child in record["children"]:
        child["position"] = [0, 0.05, CONE_CENTRE]
    return record


def write_content(gen):
    gen.write(f"templates/units/{KIND}.json", unit_template(gen))
    gen.write(f"clips/{KIND}.json", clips(gen))
    gen.write("templates/buff/DarkMagePassive.json", passive_buff(gen))
    gen.write("templates/effects/DarkMageUltimateBirth.json", ultimate_birth(gen))
    gen.write("templates/effects/DarkMageUltimate.json", ultimate_cone(gen))
