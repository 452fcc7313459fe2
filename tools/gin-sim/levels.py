"""Builds the computer levels asset from compact parameter sets (used by tune.py and to write
assets/ai_levels.json). Run: python3 levels.py > ../../assets/ai_levels.json"""
import json
import sys

RANKS = ["Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack", "Queen", "King"]
POINTS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10]


def level(number, ident, p, default=False, visible=True, search=None):
    """p: dict of parameters; every key optional. search: the budget of a level that decides by search
    (its rule lists then drive the playouts)."""
    take_meld = p.get("take_meld", {})
    # A four-card meld takes like a three-card one unless given.
    take_meld = dict(take_meld)
    for t in ("Set", "Run"):
        take_meld.setdefault(f"{t}4", take_meld.get(f"{t}3", 0))
    take = [{"MeldType": t, "CardCount": c, "Probability": float(take_meld.get(f"{t}{c}", 0))}
            for t, c in (("Set", 2), ("Set", 3), ("Set", 4), ("Run", 2), ("Run", 3), ("Run", 4))]
    deadwood = p.get("take_deadwood")
    deadwood_rules = [] if deadwood is None else [
        {"FromTurnInclusive": a, "ToTurnInclusive": b, "Deadwood": d, "Probability": float(pr)}
        for a, b, d, pr in deadwood]
    # Keeping value of a rank: high_weight per deadwood point (negative pushes high cards out).
    hw = p.get("high_weight", 0.0)
    # rank_extra: further keeping value by rank name (e.g. a king, the end of fewer runs, goes first).
    extra = p.get("rank_extra", {})
    base = [{"CardType": r, "Value": round(hw * pts + extra.get(r, 0), 3)} for r, pts in zip(RANKS, POINTS)]
    meld = p.get("meld", {})
    melds = [{"MeldType": t, "CardCount": c, "Value": float(meld.get(f"{t}{c}", 0))}
             for t, c in (("Set", 2), ("Set", 3), ("Set", 4), ("Run", 2), ("Run", 3), ("Run", 4))]
    face = p.get("same_face", [0, 0, 0])
    suit = p.get("same_suit", [0, 0, 0, 0, 0])
    return {
        "Level": number, "Id": ident, "IsDefault": default, "Visible": visible,
        "TakeCardCheckMeldRules": take,
        "TakeCardBringsDeadwoodRules": deadwood_rules,
        "DiscardCardValues": base,
        "DiscardPartOfMeldValues": melds,
        "DiscardCardSameFaceValues": [{"NumberOfCards": n + 1, "Value": float(v)} for n, v in enumerate(face)],
        "DiscardCardSameSuitValues": [{"CardsHigher": h, "CardsLower": l, "Value": float(v)}
                                      for (h, l), v in zip(((1, 0), (0, 1), (1, 1), (2, 0), (0, 2)), suit)],
        "DiscardInsideCardValue": float(p.get("inside", 0)),
    } | ({"Search": dict(search)} if search else {})


# The tuned top level (tune.py); the levels below it give up one skill after another.
MASTER = {
    "high_weight": -1.3,
    "meld": {"Set3": 120, "Run3": 60, "Set2": 5, "Run2": 4, "Set4": 20, "Run4": 40},
    "take_meld": {"Set3": 100, "Run3": 100},
    "take_deadwood": [[1, 1, 10, 100], [2, 99, 10, 100]],
    "inside": 3,
    "same_face": [6, 10, 10],
    "same_suit": [5, 5, 8, 3, 3],
}

# Each level below the top gives up a skill: taking the upcard for a meld less often (the strongest
# lever), keeping partial melds, throwing high cards first, then the tuned weights and the upcard
# taken when it allows a knock.
# The level numbers and ids are shared with the localization terms ("ai-level/<id>").
SEARCH = {"Samples": 64, "RolloutDepth": 3}
PARTIAL = {"Set3": 100, "Run3": 100, "Set2": 6, "Run2": 6}
LADDER = [
    (1, "Beginner", {
        "meld": {"Set3": 100, "Run3": 100},
    }),
    (2, "Novice", {
        "high_weight": -1.0,
        "meld": {"Set3": 100, "Run3": 100},
        "take_meld": {"Set3": 40, "Run3": 40},
    }),
    (3, "Casual", {
        "high_weight": -1.0,
        "meld": PARTIAL,
        "take_meld": {"Set3": 75, "Run3": 75},
    }),
    (4, "Skilled", {
        "high_weight": -1.0,
        "meld": PARTIAL,
        "take_meld": {"Set3": 100, "Run3": 100},
    }),
    (5, "Expert", MASTER),
    # Decides by search over sampled guesses at the unseen cards (the rule lists are its fallback).
    (6, "Champion", MASTER, SEARCH),
]
HINT = MASTER
DEFAULT_LEVEL = 2


def asset(ladder=LADDER, hint=HINT, default_level=DEFAULT_LEVEL):
    return {
        "KnockWhenPossible": True,
        "HintAILevel": level(1000, "Hint", hint, visible=False),
        "AILevels": [level(e[0], e[1], e[2], default=(e[0] == default_level), search=e[3] if len(e) > 3 else None)
                     for e in ladder],
        "AILevelPickAutomaticRules": [
            {"TriggerStreakType": "Win", "NumberOfGames": 2, "AILevelOffsetChange": 1},
            {"TriggerStreakType": "Lose", "NumberOfGames": 2, "AILevelOffsetChange": -1},
        ],
    }


if __name__ == "__main__":
    json.dump(asset(), sys.stdout, indent=2)
    sys.stdout.write("\n")
