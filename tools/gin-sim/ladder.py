"""Plays each visible level against the one below it (and the top against the bottom) with gin-sim.
   python3 ladder.py [--games 4000] [--seed 1] [--threads 8] [--levels-file FILE] [--gin-sim PATH]"""
import argparse
import json
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_SIM = os.path.join(HERE, "..", "..", "build", "ai-rel", "tools", "gin-sim", "gin-sim")


def run(sim, extra, *args):
    out = subprocess.run([sim, *args, *extra], check=True, capture_output=True, text=True).stdout
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--games", type=int, default=4000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--threads", type=int, default=8)
    ap.add_argument("--levels-file")
    ap.add_argument("--gin-sim", default=DEFAULT_SIM)
    ap.add_argument("--hint", type=int, default=1000)
    args = ap.parse_args()
    extra = ["--levels-file", args.levels_file] if args.levels_file else []
    visible = [int(x) for x in run(args.gin_sim, extra, "--levels").split()]
    pairs = list(zip(visible[1:], visible[:-1])) + [(visible[-1], visible[0]), (args.hint, visible[-1])]
    print(f"{'A':>5} {'B':>5} {'A win rate':>10}  95 % interval     games/s (threads {args.threads})")
    for a, b in pairs:
        r = json.loads(run(args.gin_sim, extra, "--a", str(a), "--b", str(b), "--games", str(args.games),
                           "--seed", str(args.seed), "--threads", str(args.threads), "--json"))
        print(f"{a:>5} {b:>5} {100 * r['a_win_rate']:9.2f}%  [{100 * r['ci95_low']:.2f}, {100 * r['ci95_high']:.2f}]"
              f"  {r['games_per_s']:9.0f}", flush=True)


if __name__ == "__main__":
    main()
