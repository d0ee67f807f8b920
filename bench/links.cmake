# BENCH_LINKS_<bench name>: the libraries a benchmark links, when not only the engine.
set(BENCH_LINKS_bench_static_data gamedata)
set(BENCH_LINKS_bench_battle battle_headless)
set(BENCH_LINKS_bench_pomelo pomelo gamedata)
set(BENCH_LINKS_bench_http net)
