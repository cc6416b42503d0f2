"""The skeleton poison mage's content over the generated defaults: its unit template (its own
class) and its three buff templates, each carrying its buff class. The gas carries the trigger
volume through which it spreads to the units it touches; the ultimate's buff hangs on the
casting hand as a small glow instead of a ring.

Called by gen_content.main() after the defaults are written; `gen` is the gen_content module.
The kind's generated clips already raise one hit event per cast, which is all the kit needs.
"""

KIND = "SkeletonPoisonMage"
GAS_RADIUS = 1.0  # contact reach of the gas around its carrier
GAS_HEIGHT = 0.9  # the volume sits at the carrier's waist, where the neighbours' bodies are


def unit_template(gen):
    record = gen.unit_template(KIND)
    record["components"][0]["type"] = KIND
    return record


def gas_buff(gen):
    record = gen.buff_template("SkeletonPoisonMagePassivePoison")
    volume = gen.trigger_sphere(GAS_RADIUS)
    volume["center"] = [0, GAS_HEIGHT, 0]
    record["components"] = [volume, {"type": "BuffSkeletonPoisonMagePassivePoison"}]
    record["children"].append({"name": "Cloud", "position": [0, 0.4, 0], "components": [
        gen.emitter(gen.GREEN, True, radius=0.6, startSpeed=0.1, startSize=0.25)]})
    return record


def passive_buff(gen):
    record = gen.buff_template("SkeletonPoisonMagePassive")
    record["components"] = [{"type": "BuffSkeletonPoisonMagePassive"}]
    return record


def ultimate_buff(gen):
    return {"components": [{"type": "BuffSkeletonPoisonMageUltimate"}],
            "children": [{"name": "Glow", "components": [
                gen.renderer("sphere", gen.GREEN, 0.6, radius=0.08)]}]}


def write_content(gen):
    gen.write(f"templates/units/{KIND}.json", unit_template(gen))
    gen.write("templates/buff/SkeletonPoisonMagePassivePoison.json", gas_buff(gen))
    gen.write("templates/buff/SkeletonPoisonMagePassive.json", passive_buff(gen))
    gen.write("templates/buff/SkeletonPoisonMageUltimate.json", ultimate_buff(gen))
