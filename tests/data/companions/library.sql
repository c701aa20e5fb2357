-- A small material library for the companion tests: poles with burial depths, conductors
-- counted in kilometres and in tonnes, fittings, a transformer.
CREATE TABLE ZCK (
  ID INTEGER PRIMARY KEY,
  BM TEXT NOT NULL, MC TEXT, GG TEXT, DW TEXT, YSFL TEXT, ZJF TEXT,
  TP BLOB, Ini TEXT, PX REAL, DH TEXT, ppbz INTEGER DEFAULT 0, CLYT TEXT, SCJG REAL
);
INSERT INTO ZCK(ID,BM,MC,GG,DW,Ini,PX,DH,ppbz,CLYT,SCJG) VALUES
 (1,'A001','水泥杆','Φ190×12m','根','[附属材料]
FSCL0=底盘,DP-6,1
[土石方量]
坑深=1.8
',1,'A001',2,'水泥杆 Φ190×12m',1200),
 (2,'A002','水泥杆','Φ190×15m','根','[土石方量]
坑深=2.3
',2,'A002',1,'水泥杆 Φ190×15m',1800),
 (3,'B002','底盘','DP-6','块',NULL,3,'B002',0,'底盘 DP-6',80),
 (4,'B003','卡盘','KP-10','块',NULL,4,'B003',0,'卡盘 KP-10',60),
 (5,'C070','架空绝缘导线','JKLYJ-10/70','千米',NULL,5,'C070',0,'绝缘导线 70',9800),
 (6,'C095','钢芯铝绞线','LGJ-95/20','吨',NULL,6,'C095',0,'钢芯铝绞线 95',21000),
 (7,'C071','钢芯铝绞线','LGJ-70/10','千米',NULL,7,'C071',0,'钢芯铝绞线 70',7000),
 (8,'C035','钢芯铝绞线','LGJ-35','km',NULL,8,'C035',0,'钢芯铝绞线 35',4000),
 (9,'H001','横担','∠63×6×1500','根',NULL,9,'H001',0,'横担',95.5),
 (10,'T200','变压器','S11-M-200/10','台',NULL,10,'T200',0,'变压器 200kVA',52000),
 (11,'K001','绝缘子','P-15T','只',NULL,11,'K001',0,'针式绝缘子',25),
 (12,'C150','钢芯铝绞线','LGJ-150/25','吨',NULL,12,'C150',0,'钢芯铝绞线 150',17800),
 (13,'C300','钢芯铝绞线','LGJ-300/40','吨',NULL,13,'C300',0,'钢芯铝绞线 300',18300),
 (14,'P001','水泥','P.O42.5','吨',NULL,14,'P001',0,'水泥',460.3),
 (15,'Q001','电缆','YJV22-1kV-4×120','m',NULL,15,'Q001',0,'电缆',186.7),
 (16,'R001','柱上断路器','ZW32-12/630','台',NULL,16,'R001',0,'柱上断路器',17300);
