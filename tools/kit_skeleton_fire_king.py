"""The fire king's content over the generated defaults: its unit template with its own class and
the passive buff carrying its class. Its generated clip set already raises the hit events the
kit casts on (a Touch in each combo attack, Spell then Touch in the skill and the ultimate), and
the effects it places keep their generated templates.

Called by gen_content.main() after the defaults are written; `gen` is the gen_content module.
"""

KIND = "SkeletonFireKing"


def unit_template(gen):
    record = gen.unit_template(KIND)
    record["components"][0]["type"] = KIND
    return record


def passive_buff(gen):
    """The generated ring, with the buff class that reacts to deaths on the bearer's side."""
    record = gen.buff_template("SkeletonFireKingPassive")
    record["components"] = [{"type": "BuffSkeletonFireKingPassive"}]
    return record


def write_content(gen):
    gen.write(f"templates/units/{KIND}.json", unit_template(gen))
    gen.write("templates/buff/SkeletonFireKingPassive.json", passive_buff(gen))
