#!/usr/bin/env python3
"""Prints the board table from a benchmark run's JSON output: for each board
its start frame and busiest frame (ms) and its update (us), with the place
the busiest frame was drawn at, each figure marked where it misses its budget.
On a busy machine run each benchmark a few times: the medians are taken, and
the fastest run of each frame is shown beside it
(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true).

    LP_NUM_THREADS=1 SDL_VIDEODRIVER=offscreen build/trundlebowl_bench \
        --benchmark_filter=BM_Board/ --benchmark_out=boards.json \
        --benchmark_out_format=json
    bench/board_table.py boards.json
"""
import json
import re
import sys

FRAME_BUDGET_MS = 13.0
UPDATE_BUDGET_US = 110.0
SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def micros(entry):
    return entry["real_time"] * SCALE[entry["time_unit"]]


def main(path):
    with open(path, encoding="utf-8") as f:
        run = json.load(f)
    boards = {}
    order = []
    entries = run["benchmarks"]
    fastest = {}
    if any(e.get("aggregate_name") == "median" for e in entries):
        fastest = {e["run_name"]: e for e in entries if e.get("aggregate_name") == "min"}
        entries = [e for e in entries if e.get("aggregate_name") == "median"]
    for entry in entries:
        m = re.match(r"BM_Board/([^/]+)/(start_frame|busiest_frame|update)", entry["name"])
        if not m:
            continue
        board, what = m.groups()
        if board not in boards:
            boards[board] = {}
            order.append(board)
        if "error_occurred" in entry and entry["error_occurred"]:
            boards[board][what] = None
            continue
        boards[board][what] = entry
        if entry.get("run_name") in fastest:
            boards[board][what + "_min"] = fastest[entry["run_name"]]

    def cell(entry, budget, unit):
        if entry is None:
            return "-"
        value = micros(entry) / (1e3 if unit == "ms" else 1.0)
        mark = " *" if value > budget else ""
        return f"{value:.1f}{mark}"

    def least(entry):
        if entry is None:
            return ""
        return f"({micros(entry) / 1e3:.1f})"

    print(f"{'board':34} {'start ms':>10} {'(min)':>6} {'busiest ms':>11} {'(min)':>6} {'update us':>10}  busiest place")
    for board in order:
        b = boards[board]
        place = ""
        busiest = b.get("busiest_frame")
        if busiest:
            place = busiest.get("label", "").split(", at ")[-1]
        print(f"{board:34} {cell(b.get('start_frame'), FRAME_BUDGET_MS, 'ms'):>10} {least(b.get('start_frame_min')):>6} "
              f"{cell(busiest, FRAME_BUDGET_MS, 'ms'):>11} {least(b.get('busiest_frame_min')):>6} "
              f"{cell(b.get('update'), UPDATE_BUDGET_US, 'us'):>10}  {place}")
    print(f"* over budget ({FRAME_BUDGET_MS:g} ms a frame, {UPDATE_BUDGET_US:g} us an update); "
          "(min): the fastest of the repeated runs")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
