# BENCH_LINKS_<bench name>: the libraries a benchmark links, when not only the engine.
