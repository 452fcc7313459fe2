"""Self-play search over level parameters: hill climbing against the current champion with gin-sim.
   python3 tune.py --start Expert --iterations 60 --games 4000 --threads 8 [--gin-sim PATH]
Prints each accepted change and finally the champion's parameters as JSON."""
import argparse
import copy
import json
import os
import random
import subprocess
import sys
import tempfile

import levels

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_SIM = os.path.join(HERE, "..", "..", "build", "ai-rel", "tools", "gin-sim", "gin-sim")

# (path in the parameter dict, low, high, step)
SPACE = [
    (("high_weight",), -3.0, 0.5, 0.3),
    (("meld", "Set2"), 0, 40, 3),
    (("meld", "Run2"), 0, 40, 3),
    (("meld", "Set3"), 0, 200, 20),
    (("meld", "Run3"), 0, 200, 20),
    (("meld", "Set4"), 0, 200, 20),
    (("meld", "Run4"), 0, 200, 20),
    (("take_meld", "Set3"), 0, 100, 25),
    (("take_meld", "Run3"), 0, 100, 25),
    (("take_meld", "Set4"), 0, 100, 25),
    (("take_meld", "Run4"), 0, 100, 25),
    (("inside", ), -10, 20, 2),
    (("rank_extra", "King"), -6, 6, 0.5),
    (("rank_extra", "Queen"), -6, 6, 0.5),
    (("rank_extra", "Jack"), -6, 6, 0.5),
    (("rank_extra", "Ace"), -6, 6, 0.5),
    (("rank_extra", "Two"), -6, 6, 0.5),
    (("rank_extra", "Seven"), -6, 6, 0.5),
    (("same_face", 0), -10, 30, 3),
    (("same_face", 1), -10, 30, 3),
    (("same_suit", 0), -10, 30, 3),
    (("same_suit", 1), -10, 30, 3),
    (("same_suit", 2), -10, 30, 3),
    (("take_deadwood", 0, 2), 0, 30, 2),
    (("take_deadwood", 1, 2), 0, 30, 2),
    (("take_deadwood", 0, 1), 1, 20, 2),
]


def get(p, path):
    for k in path:
        p = p[k]
    return p


def put(p, path, value):
    for k in path[:-1]:
        p = p[k]
    p[path[-1]] = value


def normalise(p):
    p = copy.deepcopy(p)
    p.setdefault("meld", {})
    p.setdefault("take_meld", {})
    p.setdefault("inside", 0)
    p.setdefault("high_weight", 0.0)
    p["rank_extra"] = dict(p.get("rank_extra", {}))
    for key in ("King", "Queen", "Jack", "Ace", "Two", "Seven"):
        p["rank_extra"].setdefault(key, 0.0)
    p["same_face"] = list(p.get("same_face", [0, 0, 0]))
    p["same_suit"] = list(p.get("same_suit", [0, 0, 0, 0, 0]))
    if p.get("take_deadwood") is None:
        p["take_deadwood"] = [[1, 5, 0, 0], [6, 99, 0, 0]]
    for key in ("Set2", "Run2", "Set3", "Run3", "Set4", "Run4"):
        p["meld"].setdefault(key, 0)
    for key in ("Set3", "Run3"):
        p["take_meld"].setdefault(key, 0)
    for key in ("Set", "Run"):  # a four-card meld takes like a three-card one unless given
        p["take_meld"].setdefault(key + "4", p["take_meld"][key + "3"])
    return p


def fix(p):
    # The second deadwood rule starts where the first ends.
    dw = p["take_deadwood"]
    dw[0][1] = int(dw[0][1])
    dw[1][0] = dw[0][1] + 1
    return p


def play(sim, a, b, games, threads, seed):
    ladder = [(1, "A", a), (2, "B", b)]
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(levels.asset(ladder, a, 1), f)
        name = f.name
    try:
        out = subprocess.run([sim, "--a", "1", "--b", "2", "--games", str(games), "--seed", str(seed),
                              "--threads", str(threads), "--json", "--levels-file", name],
                             check=True, capture_output=True, text=True).stdout
    finally:
        os.unlink(name)
    return json.loads(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--start", default="Expert")
    ap.add_argument("--iterations", type=int, default=60)
    ap.add_argument("--games", type=int, default=4000)
    ap.add_argument("--threads", type=int, default=8)
    ap.add_argument("--accept", type=float, default=0.515)
    ap.add_argument("--gin-sim", default=DEFAULT_SIM)
    ap.add_argument("--rng", type=int, default=7)
    ap.add_argument("--init", help="parameters (JSON) to start from instead of a shipped level")
    ap.add_argument("--scale", type=float, default=1.0, help="step size factor")
    ap.add_argument("--changes", type=int, default=2, help="most parameters changed at once")
    args = ap.parse_args()
    rng = random.Random(args.rng)
    start = json.loads(args.init) if args.init else {e[1]: e[2] for e in levels.LADDER}[args.start]
    champion = fix(normalise(start))
    seed = 1000 + 7919 * args.rng * args.games
    for it in range(args.iterations):
        candidate = copy.deepcopy(champion)
        for _ in range(rng.randint(1, args.changes)):
            path, low, high, step = rng.choice(SPACE)
            value = get(candidate, path) + rng.choice((-1, 1)) * step * args.scale * rng.choice((1, 1, 2))
            value = max(low, min(high, value))
            put(candidate, path, round(value, 3) if isinstance(value, float) else value)
        fix(candidate)
        seed += args.games
        r = play(args.gin_sim, candidate, champion, args.games, args.threads, seed)
        verdict = r["a_win_rate"] >= args.accept
        print(f"{it:3d} {r['a_win_rate']:.4f} [{r['ci95_low']:.3f},{r['ci95_high']:.3f}] "
              f"{'ACCEPT' if verdict else 'reject'} {json.dumps(diff(champion, candidate))}", flush=True)
        if verdict:
            champion = candidate
    print(json.dumps(champion))


def diff(a, b, prefix=""):
    out = {}
    if isinstance(a, dict):
        for k in b:
            out.update(diff(a.get(k), b[k], f"{prefix}{k}."))
    elif isinstance(a, list):
        for i, (x, y) in enumerate(zip(a, b)):
            out.update(diff(x, y, f"{prefix}{i}."))
    elif a != b:
        out[prefix.rstrip(".")] = b
    return out


if __name__ == "__main__":
    main()
