"""The two animation-event casters' content: the CatMagician and BakuenMahotukai classes and
fields in their unit templates, their clip sets with the named hit events at the frames where
the blows land, the coin the cat makes ("Gold", with its burst "CoinBurst") and the wizard's
explosion ("explosion"); all three are taken from the object pool in play.

Clip events (seconds into each clip; Touch ends the cast and starts its cooldown):
  CatMagician      attack, attack1, attack2: Attack (the claw) just before Touch
                   skill: Attack2 (mana), Attack2_2 (the coin fan), Attack2_3
                   ultimate: Attack3 (the coins and the leap)
  BakuenMahotukai  attack: Attack (homing bolt); attack1: Attack1_2 (large bolt);
                   attack2: Attack3 (blast of radius 5); skill: Attack2_2 (flame trail);
                   ultimate: Attack3_2 (blast of radius 10)

Called by gen_content.main() after the defaults are written; `gen` is the gen_content module.
The clip sets are written without part tracks: gen_content.write_looks() poses them last.
"""

GOLD = (1.0, 0.8, 0.2)
FIRE = (1.0, 0.45, 0.1)


def event(time, op, text=None):
    record = {"time": time, "op": op}
    if text is not None:
        record["text"] = text
    return record


def touch(time):
    return event(time, "Touch", "middle")


CLIPS = {
    "CatMagician": {
        "attack": {"length": 0.8, "events": [event(0.35, "Attack"), touch(0.4)]},
        "attack1": {"length": 0.8, "events": [event(0.3, "Attack"), touch(0.35)]},
        "attack2": {"length": 1.0, "events": [event(0.4, "Attack"), touch(0.45)]},
        "skill": {"length": 1.2, "events": [event(0.2, "Attack2"), event(0.5, "Attack2_2"),
                                            event(0.7, "Attack2_3"), touch(0.75)]},
        "ultimate": {"length": 1.4, "events": [event(0.6, "Attack3"), touch(0.65)]},
    },
    "BakuenMahotukai": {
        "attack": {"length": 0.8, "events": [event(0.4, "Attack"), touch(0.45)]},
        "attack1": {"length": 0.9, "events": [event(0.45, "Attack1_2"), touch(0.5)]},
        "attack2": {"length": 1.0, "events": [event(0.5, "Attack3"), touch(0.55)]},
        "skill": {"length": 1.0, "events": [event(0.4, "Attack2_2"), touch(0.45)]},
        "ultimate": {"length": 1.6, "events": [event(0.9, "Attack3_2"), touch(0.95)]},
    },
}

# The cat claws: it fights at arm's length (its claw reaches attackMissDistance = reach + 0.5).
CAT_REACH = 1.5
ROOM_TRIGGER_LAYER = 12  # meets only units (data/physics.json)


def unit_templates(gen):
    cat = gen.unit_template("CatMagician")
    cat["components"][0].update({"type": "CatMagician", "attackClip": "SwordSound",
                                 "attackDistanceIn": CAT_REACH})
    wizard = gen.unit_template("BakuenMahotukai")
    wizard["components"][0].update({"type": "BakuenMahotukai", "bolt": "Fireball"})
    return cat, wizard


def gold():
    """A gold coin standing on edge, the cat's; a body that never falls and a small trigger."""
    return {"layer": ROOM_TRIGGER_LAYER, "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.1},
        {"type": "Rigidbody", "isKinematic": False, "useGravity": False,
         "constraints": ["freezePositionY"]},
        {"type": "Coin", "CoinsClip": "CoinsPickup", "coinsEff": "CoinBurst"}],
        "children": [{"name": "Look", "rotation": [90, 0, 0], "components": [
            {"type": "MeshRenderer", "mesh": "cylinder", "radius": 0.2, "height": 0.05,
             "castShadow": True, "material": {"color": [*GOLD, 1], "rimColor": [1, 1, 0.8, 1],
                                              "rimSize": 0.4}}]}]}


def burst(gen, colour, radius, count, speed, lifetime=1.0):
    """A one-off burst, pooled like every effect: a flash that swells and fades, and flying
    sparks; it strikes nothing and parks itself after `lifetime`."""
    return {"components": [{"type": "EffectsBase", "destroyTime": lifetime, "disAbleTime": 0,
                            "ableTime": 0}],
            "children": [
                {"name": "Look", "components": [gen.flash(colour, radius, grow=0.12, fade=0.4)]},
                {"name": "Particles", "components": [gen.emitter(
                    colour, False, burstCount=count, maxParticles=count * 2, startSpeed=speed,
                    startLifetime=0.45, startSize=0.16, gravity=4.0, radius=radius * 0.5)]}]}


def write_content(gen):
    cat, wizard = unit_templates(gen)
    gen.write("templates/units/CatMagician.json", cat)
    gen.write("templates/units/BakuenMahotukai.json", wizard)
    for kind, clips in CLIPS.items():
        gen.write(f"clips/{kind}.json", {"base": "Unit", "clips": clips})
    gen.write("templates/top/Gold.json", gold())
    gen.write("templates/effect/CoinBurst.json", burst(gen, GOLD, 0.35, 14, 2.5))
    gen.write("templates/effect/explosion.json", burst(gen, FIRE, 0.7, 20, 3.5))
